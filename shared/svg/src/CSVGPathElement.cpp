/*
 * Draws "path" elements by passing the d attribute to the renderer, or an empty string without
 * one.
 */
#include "shared/svg/CSVGPathElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGPathElement, "path");

void CSVGPathElement::render(CSVGRenderer &renderer)
{
    renderer.renderPath(attributeForName(QStringLiteral("d")).value_or(QString()));
}
