/*
 * Shows the newest picture of a live source on black, fitted with its proportions kept. Pictures
 * may arrive on another thread: mMutex guards mLatest and mUpdateQueued, and the repaint is posted
 * to the widget's thread. Pictures that come faster than repaints replace one another.
 */
#include "shared/ui/KLLivePictureView.h"

#include "shared/utilities/KLUtilities.h"

#include <QMetaObject>
#include <QPainter>

#include <utility>

KLLivePictureView::KLLivePictureView(QWidget *parent)
    : QWidget(parent)
{
}

void KLLivePictureView::didGenerateImage(const QImage &image)
{
    {
        const std::lock_guard lock(mMutex);
        mLatest = image;
        // One repaint waits at a time.
        if (std::exchange(mUpdateQueued, true))
            return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            {
                const std::lock_guard lock(mMutex);
                // Cleared before update(), so a picture that arrives from now on queues a repaint
                // of its own.
                mUpdateQueued = false;
            }
            update();
        },
        Qt::QueuedConnection);
}

bool KLLivePictureView::isPreviewStarted() const
{
    const std::lock_guard lock(mMutex);
    return !mLatest.isNull();
}

QImage KLLivePictureView::latestImage() const
{
    const std::lock_guard lock(mMutex);
    return mLatest;
}

void KLLivePictureView::clear()
{
    {
        const std::lock_guard lock(mMutex);
        mLatest = QImage();
    }
    update();
}

void KLLivePictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Works on a copy taken under the lock, so the slow drawing does not hold up a new picture.
    const QImage image = latestImage();
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(AbsoluteAspectFitRect(QRectF(QPointF(), image.size()), rect()), image);
}
