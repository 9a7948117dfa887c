/*
 * Clears the dirty rectangle, then draws the knob without a slot.
 */
#include "shared/ui/KLTextPropertiesScroller.h"

#include "platform/graphics/GraphicsContext.h"

void KLTextPropertiesScroller::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext::current()->clearRect(dirtyRect);
    drawKnob();
}
