/*
 * Draws the children of a "g" element between the renderer's calls that open and close a group.
 */
#include "shared/svg/CSVGGroupElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGGroupElement, "g");

void CSVGGroupElement::render(CSVGRenderer &renderer)
{
    renderer.beginRenderingGroup();
    renderChildren(renderer);
    renderer.finishRenderingGroup();
}
