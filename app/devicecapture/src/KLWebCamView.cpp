#include "app/devicecapture/KLWebCamView.h"

#include "shared/utilities/KLUtilities.h"

#include <QEnterEvent>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>

KLWebCamView::KLWebCamView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void KLWebCamView::didGenerateImage(const QImage &image)
{
    {
        const std::lock_guard lock(mMutex);
        mLatest = image;
        // One repaint waits at a time: a busy interface skips pictures, it is never flooded.
        if (std::exchange(mUpdateQueued, true))
            return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            {
                const std::lock_guard lock(mMutex);
                mUpdateQueued = false;
            }
            update();
        },
        Qt::QueuedConnection);
}

bool KLWebCamView::isPreviewStarted() const
{
    const std::lock_guard lock(mMutex);
    return !mLatest.isNull();
}

QImage KLWebCamView::latestImage() const
{
    const std::lock_guard lock(mMutex);
    return mLatest;
}

void KLWebCamView::clear()
{
    {
        const std::lock_guard lock(mMutex);
        mLatest = QImage();
    }
    update();
}

void KLWebCamView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage image = latestImage();
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(AbsoluteAspectFitRect(QRectF(QPointF(), image.size()), rect()), image);
}

void KLWebCamView::enterEvent(QEnterEvent *event)
{
    if (mDelegate)
        mDelegate->mouseEnteredCaptureView(event->position());
}

void KLWebCamView::leaveEvent(QEvent *)
{
    if (mDelegate)
        mDelegate->mouseExitedCaptureView(mapFromGlobal(QCursor::pos()));
}

void KLWebCamView::mouseMoveEvent(QMouseEvent *event)
{
    if (mDelegate)
        mDelegate->mouseMouseInsideCaptureView(event->position());
    QWidget::mouseMoveEvent(event);
}
