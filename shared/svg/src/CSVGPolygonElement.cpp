#include "shared/svg/CSVGPolygonElement.h"

#include "shared/svg/CSVGRenderer.h"
#include "shared/svg/NSStringMoreExtensions.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGPolygonElement, "polygon");

void CSVGPolygonElement::render(CSVGRenderer &renderer)
{
    renderer.renderPolygon(NSStringMoreExtensions::componentsSeperatedByWhitespaceRunsOrComma(
        attributeForName(QStringLiteral("points")).value_or(QString())));
}
