/*
 * Draws "line" elements from (x1, y1) to (x2, y2), handing both points to the renderer in the
 * element's own coordinates.
 */
#include "shared/svg/CSVGLineElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGLineElement, "line");

void CSVGLineElement::render(CSVGRenderer &renderer)
{
    renderer.renderLineFrom(QPointF(numberAttribute(QStringLiteral("x1")), numberAttribute(QStringLiteral("y1"))),
                            QPointF(numberAttribute(QStringLiteral("x2")), numberAttribute(QStringLiteral("y2"))));
}
