/*
 * Fills the view with a dark grey plate; the clip set beforehand rounds its corners by 4.
 */
#include "shared/ui/KLCustomTimePickerBackGroundView.h"

#include "platform/graphics/GraphicsContext.h"

void KLCustomTimePickerBackGroundView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->clipToPath(platform::BezierPath::withRoundedRect(bounds(), 4.0, 4.0));
    context->setFillColor(0.2734375, 0.2734375, 0.2734375);
    context->fillRect(bounds());
}
