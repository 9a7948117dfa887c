/*
 * Draws "ellipse" elements. The renderer takes a full size, so the radii are doubled: rx 10 and ry
 * 5 give 20 by 10.
 */
#include "shared/svg/CSVGEllipseElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGEllipseElement, "ellipse");

void CSVGEllipseElement::render(CSVGRenderer &renderer)
{
    renderer.renderEllipseAt(QPointF(numberAttribute(QStringLiteral("cx")), numberAttribute(QStringLiteral("cy"))),
                             QSizeF(2 * numberAttribute(QStringLiteral("rx")), 2 * numberAttribute(QStringLiteral("ry"))));
}
