// The web, camera and phone capture layouts: their content over the whole
// container, the web capture's own top view, the device chosen for a
// camera or phone session.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

// The stored device when it is attached, else the first of the type (and
// stored); the stored one, or none, when no device of the type is attached.
QString chooseDevice(const KLDeviceCaptureContent &capture, int deviceType)
{
    const QString stored = KLUserDefaults::stringForKey(kSelectedWebCamDeviceId);
    const QStringList devices = capture.deviceIds(deviceType);
    if (devices.isEmpty() || (!stored.isEmpty() && stored != QStringLiteral("-1") && devices.contains(stored)))
        return stored == QStringLiteral("-1") ? QString() : stored;
    KLUserDefaults::setObject(devices.first(), kSelectedWebCamDeviceId);
    return devices.first();
}

} // namespace

void KLMainWindowController::switchToWebBrowserMode(const QVariantMap &info, std::function<void()> completion)
{
    if (mMainWindowLayout == kOrganizerLayout && mThumbnailViewController)
        mCachedZoomFactor = mThumbnailViewController->zoomFactor();
    enterCaptureLayout(kWebCaptureLayout);
    if (!mWebCaptureController) {
        mWebCaptureController = KLMainWindowContentFactory::shared().webCapture();
        mWebCaptureController->setDelegate(this);
    }
    switchToBrowserMode();
    mAreas->after(kWebSwitchDuration, [this, info, completion = std::move(completion)] {
        if (mMainWindowLayout != kWebCaptureLayout || !mWebCaptureController)
            return;
        exitAppContentMode();
        exitExternalDeviceSessionMode();
        unloadInfoUI();
        preparePlaceholderViewsForLayout(kWebCaptureLayout);
        addCaptureContentView(mWebCaptureController->contentView());
        KLAppStatus::appStatus().setAppStatus(KLAppStatus::WebCaptureLayout);
        mWebCaptureController->loadUsingInfo(info);
        if (completion)
            completion();
    });
}

void KLMainWindowController::switchToExternalDeviceMode(qint32 layout, int deviceType, std::function<void()> completion)
{
    if (mMainWindowLayout == kOrganizerLayout && mThumbnailViewController)
        mCachedZoomFactor = mThumbnailViewController->zoomFactor();
    exitAppContentMode();
    exitWebCaptureMode();
    unloadInfoUI();
    preparePlaceholderViewsForLayout(layout);
    enterCaptureLayout(layout);
    if (mExternalDeviceCaptureController) {
        mExternalDeviceCaptureController->setDeviceTypeMode(deviceType);
        const QVariant stored = KLUserDefaults::objectForKey(kSelectedWebCamDeviceId);
        const QVariantMap userInfo = stored.isValid() ? QVariantMap { { kSelectedWebCamDeviceId, stored } } : QVariantMap();
        platform::NotificationCenter::defaultCenter().post(kActiveWebCamChangedNotification, this, userInfo);
    } else {
        mExternalDeviceCaptureController = KLMainWindowContentFactory::shared().deviceCapture();
        mExternalDeviceCaptureController->setDeviceTypeMode(deviceType);
        mExternalDeviceCaptureController->setDelegate(this);
        mExternalDeviceCaptureController->startExternalDeviceSession(
            chooseDevice(*mExternalDeviceCaptureController, deviceType));
        addCaptureContentView(mExternalDeviceCaptureController->contentView());
    }
    if (completion)
        completion();
}
