/*
 * Keeps one shape for repeated painting with its style and transform; without a style it paints
 * nothing and its bounds are empty.
 */
#include "shared/svg/CRenderPath.h"

#include "shared/svg/CSVGQuartzRenderer.h"
#include "shared/svg/CSVGStyle.h"

#include <algorithm>
#include <cmath>
#include <utility>

CRenderPath::CRenderPath(platform::Shape shape) : mShape(std::move(shape)) {}

CRenderPath::~CRenderPath() = default;

std::unique_ptr<CRenderObject> CRenderPath::copy() const
{
    return std::unique_ptr<CRenderObject>(new CRenderPath(*this));
}

std::optional<QRectF> CRenderPath::paintedBounds() const
{
    if (!style() || mShape.elementCount() == 0)
        return QRectF();
    QRectF bounds = mShape.controlPointBounds();
    if (style()->stroke()) {
        // Half the width beside the line; miter joins reach out to the
        // limit, square caps to half the diagonal.
        const double reach = std::max(style()->strokeMiterLimit(), 1.5);
        // A stroke 10 wide with miter limit 4 gives 10 / 2 * 4 = 20 on each side. The floor of 1.5
        // covers square caps, whose corners reach about 1.42 half widths.
        const double margin = std::abs(style()->strokeWidth()) / 2 * reach;
        bounds.adjust(-margin, -margin, margin, margin);
    }
    return transform().toQTransform().mapRect(bounds);
}

void CRenderPath::paint(platform::GraphicsContext &context)
{
    if (style())
        CSVGQuartzRenderer::drawShape(context, mShape, transform(), *style());
}
