#include "helper/capture/KLCaptureController.h"

#include "helper/capture/KLCaptureControllerDelegate.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/DisplayInfo.h"
#include "platform/capture/ScreenGrabber.h"
#include "platform/graphics/ImageIO.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcCapture, "pixmosa.helper.capture")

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
    const KLCaptureImage image = captureImage(*picture);
    if (!image.capturedImage) {
        mDelegate->captureDidEndWithError(platform::Error::make(QStringLiteral("pixmosa.helper.capture"), 1,
            QStringLiteral("The screenshot could not be encoded.")));
        return;
    }
    mDelegate->captureDidEndWithInfo(KLCaptureResult { { image } });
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
    const platform::Result<QByteArray> data = platform::ImageIO::encode(picture, platform::ImageFileFormat::PNG);
    if (data)
        image.capturedImage = *data;
    else
        qCWarning(lcCapture).noquote() << "the capture was not encoded:" << data.error().localizedDescription();
    return image;
}
