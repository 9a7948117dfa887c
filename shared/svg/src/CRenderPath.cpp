#include "shared/svg/CRenderPath.h"

#include "shared/svg/CSVGQuartzRenderer.h"
#include "shared/svg/CSVGStyle.h"

CRenderPath::CRenderPath() = default;

CRenderPath::~CRenderPath() = default;

std::unique_ptr<CRenderObject> CRenderPath::copy() const
{
    return std::unique_ptr<CRenderObject>(new CRenderPath(*this));
}

void CRenderPath::paint(platform::GraphicsContext &context)
{
    if (style())
        CSVGQuartzRenderer::drawPath(context, mPath, transform(), *style());
}
