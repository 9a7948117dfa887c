/*
 * Paints a rounded, filled background behind the text of a label.
 */
#include "app/tutorial/KLCustomWhatsNewLabel.h"

#include "platform/graphics/GraphicsContext.h"

void KLCustomWhatsNewLabel::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    const auto radius = qreal(mCorNerRadius);
    context->clipToPath(platform::BezierPath::withRoundedRect(bounds(), radius, radius));
    context->setFillColor(mBackGroundColor);
    context->fillRect(bounds());
    // Ends the rounded clip before the base class draws, so the text is not cut at the corners.
    context->restoreGraphicsState();
    platform::Label::drawRect(dirtyRect);
}
