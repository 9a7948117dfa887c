/*
 * Shows the newest camera picture on a black ground. didGenerateImage stores each picture under
 * mMutex and queues a repaint on the widget's thread, and paintEvent draws whichever picture is
 * the latest by then.
 */
#include "helper/recording/KLCameraPreviewView.h"

#include <QPainter>
#include <QPointer>

#include <utility>

KLCameraPreviewView::KLCameraPreviewView(QWidget *parent)
    : QWidget(parent)
{
}

void KLCameraPreviewView::didGenerateImage(const QImage &image)
{
    {
        const std::lock_guard lock(mMutex);
        mLatest = image;
        // One repaint waits at a time: a busy assistant skips pictures.
        if (std::exchange(mUpdateQueued, true))
            return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            {
                const std::lock_guard lock(mMutex);
                // Cleared before update(), so a picture that arrives from here on queues its own
                // repaint. Left set, it would block all later ones.
                mUpdateQueued = false;
            }
            update();
        },
        Qt::QueuedConnection);
}

bool KLCameraPreviewView::isPreviewStarted() const
{
    const std::lock_guard lock(mMutex);
    return !mLatest.isNull();
}

QImage KLCameraPreviewView::latestImage() const
{
    const std::lock_guard lock(mMutex);
    return mLatest;
}

void KLCameraPreviewView::clear()
{
    {
        const std::lock_guard lock(mMutex);
        mLatest = QImage();
    }
    update();
}

void KLCameraPreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage image = latestImage();
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole picture fits inside the widget: 1920x1080 in a 400x400 widget becomes 400x225,
    // with bands of 87.5 above and below.
    QRectF target(QPointF(), QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(QRectF(rect()).center());
    painter.drawImage(target, image);
}
