/*
 * Draws "polygon" elements: the points text goes unparsed to the renderer, which closes the
 * outline.
 */
#include "shared/svg/CSVGPolygonElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGPolygonElement, "polygon");

void CSVGPolygonElement::render(CSVGRenderer &renderer)
{
    renderer.renderPolygon(attributeForName(QStringLiteral("points")).value_or(QString()));
}
