#include "app/videoeditor/KLVideoMaskView.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

KLVideoMaskView::KLVideoMaskView(ClipBoundPath clipBoundPath, QWidget *parent)
    : platform::View(parent), mClipBoundPath(std::move(clipBoundPath))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KLVideoMaskView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mClipBoundPath)
        return;
    const platform::BezierPath canvas = platform::BezierPath::fromPainterPath(mClipBoundPath());
    const QRectF canvasBounds = canvas.bounds();
    if (canvas.isEmpty() || canvasBounds.width() <= 0 || canvasBounds.height() <= 0)
        return;
    // The view's rectangle with the canvas as a hole in it.
    platform::BezierPath outside = platform::BezierPath::withRect(bounds());
    outside.appendPath(canvas);
    outside.setWindingRule(platform::WindingRule::EvenOdd);
    context->saveGraphicsState();
    context->clipToPath(outside);
    context->setFillColor(QColor(0, 0, 0, 128));
    context->fillRect(bounds());
    context->restoreGraphicsState();
}
