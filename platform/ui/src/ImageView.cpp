/*
 * Draws an image in the middle of a view, shrunk to fit when it is too large but never enlarged,
 * and turned about the view's centre. The setters store a value and ask for a redraw; drawRect
 * works out the placement afresh from the current bounds.
 */
#include "platform/ui/ImageView.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"

#include <QtMath>

namespace platform {

ImageView::ImageView(QWidget *parent) : View(parent)
{
}

ImageView::ImageView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void ImageView::setImage(const Image &image)
{
    mImage = image;
    setNeedsDisplay(true);
}

void ImageView::setFrameCenterRotation(qreal degrees)
{
    mRotation = degrees;
    setNeedsDisplay(true);
}

void ImageView::drawRect(const QRectF &)
{
    GraphicsContext *context = GraphicsContext::current();
    const QRectF area = bounds();
    if (mImage.isNull() || !context || area.isEmpty())
        return;
    QSizeF size = mImage.size();
    // A 200 by 100 image in a 100 by 100 view becomes 100 by 50, and the centring below then puts
    // it 25 from the edge.
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF shown(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                       size.width(), size.height());
    context->saveGraphicsState();
    if (mRotation != 0.0) {
        const QPointF centre = area.center();
        // Rotation acts about the origin, so the origin moves to the centre for the turn and back
        // afterwards.
        context->translate(centre.x(), centre.y());
        context->concat(AffineTransform::rotation(qDegreesToRadians(mRotation)));
        context->translate(-centre.x(), -centre.y());
    }
    mImage.drawInRect(shown);
    context->restoreGraphicsState();
}

} // namespace platform
