/*
 * Darkens what lies outside the canvas, whose path a callback supplies. The path is asked for
 * again at each paint and resize, so nothing here stores it. From it comes a widget mask that cuts
 * the canvas out of the view, and the shape that drawRect() fills.
 */
#include "app/videoeditor/KLVideoMaskView.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPaintEvent>

#include <cmath>

KLVideoMaskView::KLVideoMaskView(ClipBoundPath clipBoundPath, QWidget *parent)
    : platform::View(parent), mClipBoundPath(std::move(clipBoundPath))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The mask follows the canvas first, then the base class paints only if the dirty rectangle
// reaches beyond the canvas. Without a canvas nothing is painted.
void KLVideoMaskView::paintEvent(QPaintEvent *event)
{
    const QPainterPath canvas = canvasPath();
    updateMask(canvas);
    if (!canvas.isEmpty() && !canvas.contains(rectFromQt(QRectF(event->rect())) & bounds()))
        platform::View::paintEvent(event);
}

void KLVideoMaskView::resizeEvent(QResizeEvent *event)
{
    platform::View::resizeEvent(event);
    updateMask(canvasPath());
}

QPainterPath KLVideoMaskView::canvasPath() const
{
    return mClipBoundPath ? mClipBoundPath() : QPainterPath();
}

void KLVideoMaskView::updateMask(const QPainterPath &canvas)
{
    const QRectF canvasBounds = canvas.boundingRect();
    QPainterPath rectangle;
    rectangle.addRect(canvasBounds);
    const QRectF area = rectToQt(canvasBounds);
    // Rounded inwards, and QRect's second corner is inclusive: a canvas from 10.4 to 100.6 gives
    // pixels 11 to 99. Pixels 10 and 100, which it covers partly, stay in the mask and can still
    // be darkened.
    const QRect inside(QPoint(int(std::ceil(area.left())), int(std::ceil(area.top()))),
                       QPoint(int(std::floor(area.right())) - 1, int(std::floor(area.bottom())) - 1));
    // Only a plain rectangle is cut out; for any other path the region stays empty and the mask is
    // cleared, leaving the shape to drawRect().
    const QRegion outside = canvas.isEmpty() || canvas != rectangle ? QRegion() : QRegion(rect()) - inside;
    if (outside.isEmpty() || outside == QRegion(rect()))
        clearMask();
    else if (outside != mask())
        setMask(outside);
}

void KLVideoMaskView::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    const QPainterPath canvas = canvasPath();
    const QRectF canvasBounds = canvas.boundingRect();
    if (canvas.isEmpty() || canvasBounds.width() <= 0 || canvasBounds.height() <= 0)
        return;
    // Only the part of the drawn area outside the canvas is darkened: inside
    // it, where the video changes with every picture, nothing is drawn.
    QPainterPath drawn;
    drawn.addRect(dirtyRect & bounds());
    drawn = drawn.subtracted(canvas);
    if (drawn.isEmpty())
        return;
    context->saveGraphicsState();
    context->setFillColor(QColor(0, 0, 0, 128));
    context->fillPath(platform::BezierPath::fromPainterPath(drawn));
    context->restoreGraphicsState();
}
