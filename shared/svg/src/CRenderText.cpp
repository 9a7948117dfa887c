/*
 * Keeps a text and its location and passes just these two on when painted; its unknown extent also
 * leaves that of an enclosing collection unknown.
 */
#include "shared/svg/CRenderText.h"

#include "shared/svg/CSVGQuartzRenderer.h"

CRenderText::CRenderText() = default;

CRenderText::~CRenderText() = default;

std::unique_ptr<CRenderObject> CRenderText::copy() const
{
    return std::unique_ptr<CRenderObject>(new CRenderText(*this));
}

// A text's extent depends on the fonts installed.
std::optional<QRectF> CRenderText::paintedBounds() const
{
    return std::nullopt;
}

void CRenderText::paint(platform::GraphicsContext &context)
{
    CSVGQuartzRenderer::drawText(context, mText, mLocation);
}
