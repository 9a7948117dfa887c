#include "shared/ui/KLImageView.h"

#include "shared/utilities/KLUtilities.h"

#include <QtMath>

KLImageView::KLImageView(QWidget *parent) : View(parent)
{
}

void KLImageView::setImage(const KLInterfaceImage &image)
{
    mImage = image;
    setNeedsDisplay(true);
}

void KLImageView::setFrameCenterRotation(qreal degrees)
{
    mRotation = degrees;
    setNeedsDisplay(true);
}

void KLImageView::drawRect(const QRectF &)
{
    if (mImage.isNull())
        return;
    QSizeF size = mImage.size();
    if (size.width() > bounds().width() || size.height() > bounds().height())
        size.scale(bounds().size(), Qt::KeepAspectRatio);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    if (mRotation != 0.0) {
        const QPointF centre = bounds().center();
        context->translate(centre.x(), centre.y());
        context->concat(platform::AffineTransform::rotation(qDegreesToRadians(mRotation)));
        context->translate(-centre.x(), -centre.y());
    }
    mImage.drawInRect(rectCenteredInRect(size, bounds()));
    context->restoreGraphicsState();
}
