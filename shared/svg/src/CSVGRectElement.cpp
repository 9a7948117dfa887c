/*
 * Draws "rect" elements from x, y, width and height.
 */
#include "shared/svg/CSVGRectElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGRectElement, "rect");

QRectF CSVGRectElement::rect() const
{
    // The attributes are read on the first call and the result is kept, so a later change to them
    // doesn't alter the rectangle by itself.
    if (!mRect)
        mRect = QRectF(numberAttribute(QStringLiteral("x")), numberAttribute(QStringLiteral("y")),
                       numberAttribute(QStringLiteral("width")),
                       numberAttribute(QStringLiteral("height")));
    return *mRect;
}

void CSVGRectElement::render(CSVGRenderer &renderer)
{
    renderer.renderRect(rect());
}
