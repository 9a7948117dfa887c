/*
 * Draws "polyline" elements: the points text goes unparsed to the renderer, which leaves the
 * outline open.
 */
#include "shared/svg/CSVGPolylineElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGPolylineElement, "polyline");

void CSVGPolylineElement::render(CSVGRenderer &renderer)
{
    renderer.renderPolyline(attributeForName(QStringLiteral("points")).value_or(QString()));
}
