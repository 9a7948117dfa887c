/*
 * Makes the class available for "circle" and, at each rendering, passes the centre and radius read
 * from the attributes to the renderer.
 */
#include "shared/svg/CSVGCircleElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGCircleElement, "circle");

void CSVGCircleElement::render(CSVGRenderer &renderer)
{
    renderer.renderCircleAt(QPointF(numberAttribute(QStringLiteral("cx")), numberAttribute(QStringLiteral("cy"))),
                            numberAttribute(QStringLiteral("r")));
}
