#include "shared/svg/CSVGPolylineElement.h"

#include "shared/svg/CSVGRenderer.h"
#include "shared/svg/NSStringMoreExtensions.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGPolylineElement, "polyline");

void CSVGPolylineElement::render(CSVGRenderer &renderer)
{
    renderer.renderPolyline(NSStringMoreExtensions::componentsSeperatedByWhitespaceRunsOrComma(
        attributeForName(QStringLiteral("points")).value_or(QString())));
}
