// The controller's photos: the count-down, the flash and the click, the
// still from the session and its image document.
#include "app/devicecapture/KLExternalDeviceCaptureController.h"

#include "app/devicecapture/KLCameraBehavior.h"
#include "app/devicecapture/KLDeviceCaptureGeometry.h"
#include "app/devicecapture/KLExternalDeviceCaptureScreen.h"
#include "app/devicecapture/KLMicrophoneMenu.h"

#include "KLDeviceCaptureLogging.h"
#include "KLDeviceCaptureStrings.h"

#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceSession.h"
#include "shared/ui/QFCountDownTimerView.h"

#include <QPushButton>
#include <QToolButton>

// Starts a photo: the buttons are locked, a camera counts down first, other devices go straight to
// takeStill(), and the session's answer ends in didCaptureImage(), which unlocks the buttons. A
// call during a running capture, or without a session, only closes the microphone menu.
void KLExternalDeviceCaptureController::capture()
{
    mMenu->close();
    if (mCapturing || !mSession)
        return;
    setCaptureButtonsEnabled(false);
    if (mDeviceTypeMode != kCameraDevice) {
        takeStill();
        return;
    }
    showCountDownTimeWithCompletionBlock([this] { takeStill(); });
}

void KLExternalDeviceCaptureController::setCaptureButtonsEnabled(bool enabled)
{
    // The flag and the buttons change together. The flag also holds off capture() and
    // recordVideo() when they are called by another way than a click.
    mCapturing = !enabled;
    mScreen->captureButton()->setEnabled(enabled);
    mScreen->recordButton()->setEnabled(enabled);
    mScreen->doneButton()->setEnabled(enabled);
}

void KLExternalDeviceCaptureController::showCountDownTimeWithCompletionBlock(std::function<void()> completion)
{
    QWidget *content = mScreen->contentView();
    auto *countDown = new QFCountDownTimerView(mClock, content);
    countDown->setMaxValue(3);
    countDown->setNormalColor(Qt::darkGray);
    countDown->setHighlightColor(Qt::white);
    countDown->setBackgroundColor(Qt::black);
    countDown->setImage(QStringLiteral("cam_normal"), 0);
    countDown->setHighlightedImage(QStringLiteral("cam_highlight"), 0);
    countDown->setGeometry(
        KLDeviceCaptureGeometry::countDownFrame(mScreen->devicePreview()->width(), content->size()).toRect());
    countDown->setupTimerView();
    countDown->show();
    countDown->raise();
    mCountDown = countDown;
    QPointer<QFCountDownTimerView> view(countDown);
    // The block is called by the count-down while its view is still at work, so the view is
    // removed with deleteLater() and not on the spot. The guarded pointer covers a view that went
    // with its parent.
    countDown->startCountDownAnimationWithCompletionBlock([view, completion = std::move(completion)] {
        if (view)
            view->deleteLater();
        completion();
    });
}

void KLExternalDeviceCaptureController::takeStill()
{
    // The session can have gone during the count-down, so it is checked again; without the
    // unlocking here the buttons would stay disabled.
    if (!mSession) {
        setCaptureButtonsEnabled(true);
        return;
    }
    QWidget *preview = mScreen->devicePreview();
    // The flash works in screen coordinates, so the preview's corner is mapped from the widget to
    // the screen.
    const QRect flashRect(preview->mapToGlobal(QPoint(0, 0)), preview->size());
    KLCameraBehavior::flashInScreenRect(flashRect, KLUserDefaults::integerForKey(QStringLiteral("PlayClickSound")) != 0, 4,
                                        KLUserDefaults::integerForKey(QStringLiteral("ShowFlashLight")) != 0);
    QPointer<KLExternalDeviceCaptureController> self(this);
    // The answer may come after the controller is gone, so the callback holds a guarded pointer
    // and not a bare this.
    mSession->captureImage([self](const std::optional<QImage> &image) {
        if (self)
            self->didCaptureImage(image);
    });
}

void KLExternalDeviceCaptureController::didCaptureImage(const std::optional<QImage> &image)
{
    // Unlocking comes first, so that each way out below leaves the buttons usable. No image at all
    // brings the alert, an image that is null ends quietly, and only a real one sets mIsDirty and
    // becomes a document.
    setCaptureButtonsEnabled(true);
    if (!image) {
        KLAlertPresenter::show({ localizedDeviceCaptureString(QStringLiteral("Failed_to_Capture")),
                                 localizedDeviceCaptureString(QStringLiteral("Capture_failed_Message")),
                                 localizedDeviceCaptureString(QStringLiteral("OK")),
                                 {},
                                 {} });
        return;
    }
    if (image->isNull())
        return;
    mIsDirty = true;
    qCInfo(lcDeviceCapture) << "a camera photo becomes a document";
    KLCaptureInfo info;
    info.capturedImage = *image;
    KLEngine::sharedEngine().createDocumentWithInfo({ info },
                                                    mDeviceTypeMode == kCameraDevice ? kCameraStillImage : kDeviceStillImage);
    postUsageEvent(QStringLiteral("Capture Action"), QStringLiteral("External-Device-Capture"),
                   QStringLiteral("BuiltIn-Camera"), QStringLiteral("External-Camera"));
}

// Picks the value by device: a phone gets a value that depends on the event, a camera gets builtIn
// if it is the default device and other if not. A photo from the default camera is thus posted as
// "Capture Action" with External-Device-Capture = BuiltIn-Camera.
void KLExternalDeviceCaptureController::postUsageEvent(const QString &event, const QString &property,
                                                       const QString &builtIn, const QString &other)
{
    const QString phone = event == QStringLiteral("Recording") ? QStringLiteral("iOS-Count") : QStringLiteral("iOS-Device");
    const QString value = mDeviceTypeMode != kCameraDevice ? phone : (mIsDefaultDevice ? builtIn : other);
    KLAnalyticsManager::sharedAnalyticsManager().postEvent(event, { { property, value } });
}
