// The web, camera and phone capture layouts: their content over the whole
// container, the web capture's own top view, the device chosen for a
// camera or phone session.
#include "KLMainWindowLayoutSwitcher.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"
#include "app/mainwindow/KLMainWindowMetrics.h"

#include "KLCaptureTray.h"
#include "KLContainerFill.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSideBars.h"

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
    // A stored "-1" counts as no choice. With devices a and b attached, a stored b stays b, while
    // "-1" or an unattached c gives a. With nothing attached a stored id is returned and left in
    // the defaults, and "-1" becomes an empty string.
    if (devices.isEmpty() || (!stored.isEmpty() && stored != QStringLiteral("-1") && devices.contains(stored)))
        return stored == QStringLiteral("-1") ? QString() : stored;
    // Stored so that the next call, and the notification posted by switchToDeviceLayout, use the
    // same device.
    KLUserDefaults::setObject(devices.first(), kSelectedWebCamDeviceId);
    return devices.first();
}

} // namespace

void KLMainWindowLayoutSwitcher::switchToWebCaptureLayout(const QVariantMap &info, std::function<void()> completion)
{
    keepOrganizerZoom();
    enterCaptureLayout(KLMainLayout::kWebCaptureLayout);
    // Made on first use and kept while mParts holds it. It must exist before
    // showWebCaptureTopView, which uses it without a test.
    if (!mParts.webCapture) {
        mParts.webCapture = KLMainWindowContentFactory::shared().webCapture();
        mParts.webCapture->setDelegate(this);
    }
    showWebCaptureTopView();
    // Waits as long as the fades and slides started above take, then rearranges the areas. The
    // completion therefore runs after this method has returned.
    mAreas.after(KLMainWindowMetrics::kWebSwitchDuration, [this, info, completion = std::move(completion)] {
        // The layout may have changed during the wait; then nothing is rearranged and the
        // completion is not called.
        if (mParts.layout != KLMainLayout::kWebCaptureLayout || !mParts.webCapture)
            return;
        exitAppContentMode();
        exitExternalDeviceSessionMode();
        mSideBars.unloadInfo();
        prepareAreasForLayout(KLMainLayout::kWebCaptureLayout);
        mAreas.setCaptureContentView(mParts.webCapture->contentView());
        KLAppStatus::appStatus().setAppStatus(KLAppStatus::WebCaptureLayout);
        mParts.webCapture->loadUsingInfo(info);
        if (completion)
            completion();
    });
}

// The web capture's top view in place of the top bar; the side bars, the
// tray and the working area fade or slide out of view.
void KLMainWindowLayoutSwitcher::showWebCaptureTopView()
{
    using Areas = KLMainWindowAreas;
    const int duration = KLMainWindowMetrics::kWebSwitchDuration;
    QWidget *webTopView = mParts.webCapture->topView();
    // The old bar goes at once, with a duration of 0, because the web top view fills the same
    // container.
    if (QWidget *topBar = mParts.topBar ? mParts.topBar->topBarView() : nullptr) {
        Areas::fadeView(topBar, 0, 0);
        removeFromContainer(topBar);
    }
    // Only a view dimmed earlier fades in; one without an opacity effect is already opaque and
    // shows at once.
    Areas::fadeView(webTopView, 1, duration);
    fillContainer(webTopView, mAreas.topBarContainerView());
    if (KLUserDefaults::stringForKey(kTopBarStyle) == kTopBarHideText)
        mAreas.setConstant(Areas::TopBarHeight, 46);
    mAreas.animateConstant(Areas::SideBarLeading, -Areas::kSideBarWidth, duration);
    mAreas.animateConstant(Areas::InfoContainerTrailing, -Areas::kSideBarWidth, duration);
    QWidget *thumbnails = mAreas.thumbnailPlaceHolderView();
    if (mParts.cachedLayout == KLMainLayout::kOrganizerLayout)
        Areas::fadeView(thumbnails, 0, duration);
    if (mParts.cachedLayout == KLMainLayout::kEditLayout) {
        if (!mTray.isHidden())
            Areas::fadeView(thumbnails, 0, duration);
        // Slides the tray down until just its header is left. With thumbnails 150 high and a
        // header of 30, ThumbnailBottom goes to -120; without a browser the header counts as 0 and
        // the tray leaves entirely.
        const double header = mParts.browser ? mParts.browser->heightOfCollectionTrayHeader() : 0;
        mAreas.animateConstant(Areas::ThumbnailBottom, header - thumbnails->height(), duration);
    }
    Areas::fadeView(mAreas.contentView(), 0, duration);
}

void KLMainWindowLayoutSwitcher::switchToDeviceLayout(qint32 layout, int deviceType, std::function<void()> completion)
{
    keepOrganizerZoom();
    exitAppContentMode();
    exitWebCaptureMode();
    mSideBars.unloadInfo();
    prepareAreasForLayout(layout);
    enterCaptureLayout(layout);
    // An existing device capture is kept: it gets the new type, and listeners are told the stored
    // device. chooseDevice is not run again, and with nothing stored the notification carries an
    // empty map.
    if (mParts.deviceCapture) {
        mParts.deviceCapture->setDeviceTypeMode(deviceType);
        const QVariant stored = KLUserDefaults::objectForKey(kSelectedWebCamDeviceId);
        const QVariantMap userInfo = stored.isValid() ? QVariantMap { { kSelectedWebCamDeviceId, stored } } : QVariantMap();
        platform::NotificationCenter::defaultCenter().post(kActiveWebCamChangedNotification, mListeners.sender, userInfo);
    } else if ((mParts.deviceCapture = KLMainWindowContentFactory::shared().deviceCapture())) {
        // Reached only when the factory returned a part. Type and delegate are set before the
        // session starts; without a part these steps are skipped and the completion still runs.
        mParts.deviceCapture->setDeviceTypeMode(deviceType);
        mParts.deviceCapture->setDelegate(this);
        mParts.deviceCapture->startExternalDeviceSession(chooseDevice(*mParts.deviceCapture, deviceType));
        mAreas.setCaptureContentView(mParts.deviceCapture->contentView());
    }
    if (completion)
        completion();
}
