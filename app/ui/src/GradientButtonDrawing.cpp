/*
 * Paints a button's face into the current graphics context: the gradient inside a rounded clip,
 * then the title on top.
 */
#include "GradientButtonDrawing.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

void GradientButtonDrawing::draw(const QRectF &bounds, const platform::AttributedString &title) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->clipToPath(platform::BezierPath::withRoundedRect(bounds, cornerRadius, cornerRadius));
    // From one side of the bounds to the other along the angle.
    const qreal radians = angle * M_PI / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    // Half the extent of the bounds along the direction, so the end stops land on the outermost
    // edges or corners: 100 by 20 gives 50 at 0 degrees and 10 at 90.
    const qreal half = (std::abs(bounds.width() * direction.x()) + std::abs(bounds.height() * direction.y())) / 2;
    const QPointF centre(bounds.x() + bounds.width() / 2, bounds.y() + bounds.height() / 2);
    context->drawLinearGradient(platform::Gradient(stops), centre - direction * half, centre + direction * half,
                                platform::GradientDrawingOption::DrawsBeforeStartLocation
                                    | platform::GradientDrawingOption::DrawsAfterEndLocation);
    // Ends the rounded clip first, so a title moved by titleOffset is not cut by it.
    context->restoreGraphicsState();
    context->drawAttributedString(title, bounds.translated(0, titleOffset));
}
