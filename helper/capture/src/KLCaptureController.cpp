#include "helper/capture/KLCaptureController.h"

#include "helper/capture/KLCaptureControllerDelegate.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/DisplayInfo.h"
#include "platform/capture/ScreenGrabber.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcCapture, "pixmosa.helper.capture")

// Fast enough for a 2560 × 1440 screen on the way to the main application;
// the library keeps the original anyway.
constexpr int kPngCompression = 1;

platform::Result<QRectF> desktopRect()
{
    const platform::Result<QList<platform::Display>> displays = platform::DisplayInfo::shared().displays();
    if (!displays)
        return displays.error();
    QRectF united;
    for (const platform::Display &display : *displays)
        united = united.united(display.frame);
    return united;
}

} // namespace

void KLCaptureController::captureWithId(qint32 captureId)
{
    if (mCapturing) {
        qCInfo(lcCapture).noquote() << "capture" << captureId << "ignored: a capture runs";
        return;
    }
    mCapturing = true;
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
    qCInfo(lcCapture).noquote() << "capture" << captureId << "takes the whole desktop";
    QTimer::singleShot(0, this, [this] { grabDesktop(); });
}

void KLCaptureController::grabDesktop()
{
    const platform::Result<QRectF> rect = desktopRect();
    const platform::Result<QImage> picture = rect
        ? platform::ScreenGrabber::shared().grabRect(*rect, KLUserDefaults::boolForKey(kCaptureMousePointerKey))
        : platform::Result<QImage>(rect.error());
    endCapture();
    if (!mDelegate)
        return;
    if (!picture) {
        qCWarning(lcCapture).noquote() << "the desktop was not grabbed:" << picture.error().localizedDescription();
        mDelegate->captureDidEndWithError(picture.error());
        return;
    }
    mDelegate->captureDidEndWithInfo(KLCaptureResult { { captureImage(*picture) } });
}

void KLCaptureController::endCapture()
{
    mCapturing = false;
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
}

KLCaptureImage KLCaptureController::captureImage(const QImage &picture)
{
    KLCaptureImage image;
    image.imageScale = float(picture.devicePixelRatio());
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(kPngCompression);
    if (writer.write(picture))
        image.capturedImage = data;
    else
        qCWarning(lcCapture).noquote() << "the capture was not encoded:" << writer.errorString();
    return image;
}
