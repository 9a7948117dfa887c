#include "QFCaptureKitUI/QFPreview.h"

#include "QFCaptureKit/QFCaptureKitFunctions.h"
#include "QFCaptureKit/QFSampleBufferDisplayLayer.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPainter>

namespace {
Q_LOGGING_CATEGORY(lcPreview, "pixmosa.capturekit.preview")
}

QFPreview::QFPreview(QWidget *parent)
    : QWidget(parent),
      mLayer(std::make_unique<QFSampleBufferDisplayLayer>([this](const QImage &picture) { showPicture(picture); }))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFPreview::~QFPreview()
{
    // The layer's thread hands pictures to this object: it ends first.
    mLayer.reset();
}

void QFPreview::didGenerateSampleBuffer(const QFSampleBufferRef &sample)
{
    if (!sample)
        return;
    mPreviewStarted = true;
    const bool keyFrame = isCMSampleBufferKeyFrame(sample.get());
    // A layer that failed decodes again from a key frame, once flushed.
    if (keyFrame && mLayer->status() == QFSampleBufferDisplayLayer::Status::Failed)
        mLayer->flush();
    if (!mLayer->isReadyForMoreMediaData()) {
        qCInfo(lcPreview, "frame dropped");
        mFrameDropped = true;
        return;
    }
    if (mFrameDropped) {
        if (!keyFrame)
            return;
        // The key frame is shown: what follows it is decoded from it.
        qCInfo(lcPreview, "frame dropping recovered");
        mFrameDropped = false;
    }
    if (!mPreviewRendered.exchange(true) && mDelegate)
        mDelegate->didStartPreview();
    mLayer->enqueueSampleBuffer(sample);
}

void QFPreview::showPicture(const QImage &picture)
{
    std::lock_guard lock(mPictureLock);
    mLatest = picture;
    if (mUpdateQueued)
        return;
    mUpdateQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        {
            std::lock_guard relock(mPictureLock);
            mUpdateQueued = false;
        }
        update();
    });
}

QImage QFPreview::latestImage() const
{
    std::lock_guard lock(mPictureLock);
    return mLatest;
}

void QFPreview::drain()
{
    mLayer->drain();
}

void QFPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage picture = latestImage();
    if (picture.isNull())
        return;
    QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}
