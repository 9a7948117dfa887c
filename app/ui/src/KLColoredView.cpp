#include "app/ui/KLColoredView.h"

#include "shared/geometry/BezierPathCurve.h"
#include "shared/ui/KLFillDrawing.h"

#include "platform/graphics/GraphicsContext.h"

KLColoredView::KLColoredView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLColoredView::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->clipToPath(geometry::bezierPathWithRoundedRect(bounds(), 8, 6));
    KLFillDrawing::replaceRect(bounds(), mBackgroundColor);
    View::drawRect(dirtyRect);
    context->restoreGraphicsState();
}
