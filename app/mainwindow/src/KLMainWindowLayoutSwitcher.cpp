// The switching machinery every layout shares, the top bar's return and the
// tear-down of each layout.
#include "KLMainWindowLayoutSwitcher.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"
#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/mainwindow/KLMainWindowMetrics.h"

#include "KLCaptureTray.h"
#include "KLContainerFill.h"
#include "KLFreshLibrary.h"
#include "KLMainWindowLogging.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSideBars.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/defaults/KLUserDefaults.h"

namespace {

// Used when the stored zoom is missing or does not parse as a number.
constexpr double kDefaultZoomFactor = 0.3;

} // namespace

// The areas, parts, side bars, tray, selection and clock are held by reference and must outlive
// this object; the listeners struct is copied.
KLMainWindowLayoutSwitcher::KLMainWindowLayoutSwitcher(KLMainWindowAreas &areas, KLMainWindowParts &parts,
                                                       KLMainWindowSideBars &sideBars, KLCaptureTray &tray,
                                                       KLMainWindowSelection &selection, platform::Clock &clock,
                                                       const Listeners &listeners)
    : mAreas(areas), mParts(parts), mSideBars(sideBars), mTray(tray), mSelection(selection), mClock(clock), mListeners(listeners)
{
}

void KLMainWindowLayoutSwitcher::start()
{
    bool ok = false;
    // The zoom is stored as text: "0.5" gives 0.5, while an empty string fails to parse and gives
    // 0.3.
    const double stored = KLUserDefaults::stringForKey(kOrganizerModeZoomFactor).toDouble(&ok);
    mZoomFactor = ok ? stored : kDefaultZoomFactor;
    // The organizer's switch reads the tool side, so it is set before the first switch.
    mSideBars.setToolsPosition(int(KLUserDefaults::integerForKey(kToolPosition)));
    switchTo(KLMainLayout::kOrganizerLayout, {}, {});
    mParts.validateToolbar();
    mTray.reset();
    mSideBars.setToolsHidden(false);
    mViewMenu = false;
    // Taken after the first switch, which therefore ran with a rise height of 0 and had no
    // distance to rise.
    mBrowserRiseTop = mAreas.contentView()->height();
}

void KLMainWindowLayoutSwitcher::didLoadLibrary()
{
    // The organizer's switch reads this flag when it finishes, so the placeholder appears whether
    // the library or the browser is ready first.
    mLibraryLoaded = true;
    if (mParts.sourceList)
        mParts.sourceList->didLoadLibrary();
    if (mParts.browser && isEmptyFreshLibrary())
        mParts.browser->showPlaceholder(true);
}

// --- Switching -----------------------------------------------------------------------------------------------

void KLMainWindowLayoutSwitcher::changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion)
{
    // Asking for the active layout refreshes it in place; the completion runs only for a real
    // switch, and the delegate is not told.
    if (layout == mParts.layout) {
        updateLayoutWithInfo(info);
        return;
    }
    switchTo(layout, info, std::move(completion));
}

void KLMainWindowLayoutSwitcher::switchTo(qint32 layout, const QVariantMap &info, std::function<void()> completion)
{
    if (mDelegate)
        mDelegate->willSwitchToMode(layout);
    // Runs before the layout's own switch because it still needs the web capture part and the
    // cached layout, which that switch or its caller clears.
    switchToToolBar();
    // Each layout gets this wrapper, so the toolbar is validated before the caller's completion
    // runs.
    auto done = [this, completion = std::move(completion)] { completeSwitch(completion); };
    switch (layout) {
    case KLMainLayout::kOrganizerLayout:
        switchToOrganizerLayout(done);
        break;
    case KLMainLayout::kEditLayout:
        switchToEditLayout(done);
        break;
    case KLMainLayout::kWebCaptureLayout:
        switchToWebCaptureLayout(info, done);
        break;
    case KLMainLayout::kCameraLayout:
        switchToDeviceLayout(KLMainLayout::kCameraLayout, KLDeviceCaptureContent::kCameraDevice, done);
        break;
    case KLMainLayout::kPhoneLayout:
        switchToDeviceLayout(KLMainLayout::kPhoneLayout, KLDeviceCaptureContent::kPhoneDevice, done);
        break;
    // An unknown layout leaves the current one in place, and the delegate still gets both of its
    // calls.
    default:
        qCInfo(lcMainWindow) << "no layout" << layout << "to switch to";
        break;
    }
    // Not waiting for the layout's own animations.
    mAreas.after(KLMainWindowMetrics::kDidSwitchDelay, [this, layout] {
        // The delegate is looked up when the delay ends, so one cleared in the meantime is not
        // called.
        if (mDelegate)
            mDelegate->didSwitchToMode(layout);
    });
}

void KLMainWindowLayoutSwitcher::completeSwitch(const std::function<void()> &completion)
{
    mParts.validateToolbar();
    if (completion)
        completion();
}

void KLMainWindowLayoutSwitcher::updateLayoutWithInfo(const QVariantMap &info)
{
    switch (mParts.layout) {
    case KLMainLayout::kEditLayout:
        // Choosing the edit layout again while it is active works as a toggle for the tools.
        mSideBars.toggleTools();
        break;
    case KLMainLayout::kWebCaptureLayout:
        if (mParts.webCapture)
            mParts.webCapture->loadUsingInfo(info);
        break;
    case KLMainLayout::kCameraLayout:
        // The device layouts refresh by running their own switch again, without the delegate calls
        // or the top bar's return that switchTo() adds.
        switchToDeviceLayout(KLMainLayout::kCameraLayout, KLDeviceCaptureContent::kCameraDevice, [] {});
        break;
    case KLMainLayout::kPhoneLayout:
        switchToDeviceLayout(KLMainLayout::kPhoneLayout, KLDeviceCaptureContent::kPhoneDevice, [] {});
        break;
    default:
        break;
    }
}

// A capture layout entered without a layout to return to goes back to the
// library rather than leaving the user in the capture layout.
void KLMainWindowLayoutSwitcher::returnFromCaptureLayout()
{
    const qint32 target = mParts.cachedLayout == KLMainLayout::kNoLayout ? KLMainLayout::kOrganizerLayout
                                                                         : mParts.cachedLayout;
    // The cached layout is cleared only after this call, because the top bar's return reads it to
    // decide how the thumbnail area comes back.
    switchTo(target, {}, [] {});
    mParts.cachedLayout = KLMainLayout::kNoLayout;
}

void KLMainWindowLayoutSwitcher::didEndWebCaptureSession()
{
    // The count is reset first, since the switch back can destroy the web capture part.
    if (mParts.webCapture && mParts.webCapture->getCaptureImageCount() > 0)
        mParts.webCapture->resetCaptureImageCount();
    returnFromCaptureLayout();
}

void KLMainWindowLayoutSwitcher::enterCaptureLayout(qint32 layout)
{
    // Moving from one capture layout to another keeps the first origin: edit, then web capture,
    // then camera still returns to edit, because web capture is not recorded.
    if (mParts.layout == KLMainLayout::kOrganizerLayout || mParts.layout == KLMainLayout::kEditLayout)
        mParts.cachedLayout = mParts.layout;
    mParts.layout = layout;
}

// --- The top bar -----------------------------------------------------------------------------------------------

void KLMainWindowLayoutSwitcher::switchToToolBar()
{
    using Areas = KLMainWindowAreas;
    QWidget *topBar = mParts.topBar ? mParts.topBar->topBarView() : nullptr;
    // A bar already in its container means no capture view replaced it, so a switch between the
    // organizer and the edit layout changes nothing here.
    if (!topBar || topBar->parentWidget() == mAreas.topBarContainerView())
        return;
    const int duration = KLMainWindowMetrics::kSideBarSlideDuration;
    const bool toolsOnLeft = mSideBars.toolsPosition() == 0;
    Areas::fadeView(mAreas.contentView(), 1, duration);
    // The side bar is pushed out by its full width only when the tools are hidden and sit on the
    // left; in the other cases it slides to 0.
    mAreas.animateConstant(Areas::SideBarLeading, mSideBars.isToolsHidden() && toolsOnLeft ? -Areas::kSideBarWidth : 0,
                           duration);
    // Coming back to the edit layout with a visible tray, the thumbnail area is put in place and
    // shown at once, without a slide.
    if (mParts.cachedLayout == KLMainLayout::kEditLayout && !mTray.isHidden()) {
        mAreas.setConstant(Areas::ThumbnailBottom, 0);
        Areas::fadeView(mAreas.thumbnailPlaceHolderView(), 1, 0);
    }
    if (mParts.cachedLayout == KLMainLayout::kOrganizerLayout)
        Areas::fadeView(mAreas.thumbnailPlaceHolderView(), 1, duration);
    if (!toolsOnLeft)
        mAreas.animateConstant(Areas::InfoContainerTrailing, 0, duration);
    Areas::fadeView(topBar, 1, duration);
    // Only the top view leaves here; the web capture part itself lives on until
    // exitWebCaptureMode().
    if (mParts.webCapture) {
        Areas::fadeView(mParts.webCapture->topView(), 0, 0);
        removeFromContainer(mParts.webCapture->topView());
    }
    fillContainer(topBar, mAreas.topBarContainerView());
}

// --- Tearing down -------------------------------------------------------------------------------------------

void KLMainWindowLayoutSwitcher::exitWebCaptureMode()
{
    // The early return lets a layout's switch call this without knowing which layout it leaves.
    if (!mParts.webCapture)
        return;
    // The session ends and the areas drop their pointer to the content view before the reset
    // destroys the part that supplies it.
    mParts.webCapture->terminateWebCaptureSession();
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::WebCaptureLayout);
    removeFromContainer(mParts.webCapture->contentView());
    mAreas.setCaptureContentView(nullptr);
    mParts.webCapture.reset();
}

void KLMainWindowLayoutSwitcher::exitExternalDeviceSessionMode()
{
    if (!mParts.deviceCapture)
        return;
    // Same order as for web capture: end the session, detach the view, clear the areas' pointer,
    // then release the part.
    mParts.deviceCapture->terminateSession();
    removeFromContainer(mParts.deviceCapture->contentView());
    mAreas.setCaptureContentView(nullptr);
    mParts.deviceCapture.reset();
}

void KLMainWindowLayoutSwitcher::exitEditMode()
{
    // The tray's button is hidden even when there is no edit mode to unload.
    mTray.setButtonVisible(false);
    if (mParts.editMode)
        mParts.editMode->unload();
    mParts.editMode.reset();
}

// Releases the source list, the edit mode and the browser, detaching the list's and the browser's
// views before their owners go. A later switch has to make these parts again.
void KLMainWindowLayoutSwitcher::exitAppContentMode()
{
    if (mParts.sourceList)
        removeFromContainer(mParts.sourceList->contentView());
    mParts.sourceList.reset();
    exitEditMode();
    if (mParts.browser) {
        mParts.browser->showPlaceholder(false);
        mParts.browser->unload();
        removeFromContainer(mParts.browser->thumbnailView());
    }
    mParts.browser.reset();
}

void KLMainWindowLayoutSwitcher::prepareAreasForLayout(qint32 layout)
{
    // The layout areas stay visible for the organizer and the edit layout and are hidden for any
    // other value.
    mAreas.setLayoutAreasHidden(layout != KLMainLayout::kOrganizerLayout && layout != KLMainLayout::kEditLayout);
}

// --- The browser and its zoom ------------------------------------------------------------------------------------

void KLMainWindowLayoutSwitcher::ensureBrowser()
{
    // An existing browser is reused, so the delegate and the container are set once for each
    // browser made.
    if (mParts.browser)
        return;
    mParts.browser = KLMainWindowContentFactory::shared().thumbnailBrowser();
    mParts.browser->setDelegate(mListeners.browser);
    mParts.browser->addToContainerView(mAreas.thumbnailPlaceHolderView());
}

// Leaving the organizer keeps the zoom the user gave its browser.
void KLMainWindowLayoutSwitcher::keepOrganizerZoom()
{
    // Has to run while the layout still reads as the organizer; after the change the zoom is no
    // longer picked up.
    if (mParts.layout == KLMainLayout::kOrganizerLayout && mParts.browser)
        mZoomFactor = mParts.browser->zoomFactor();
}

double KLMainWindowLayoutSwitcher::zoomFactorToKeep() const
{
    // In the organizer the live browser has the newest value; elsewhere the one kept on leaving it
    // is returned.
    return mParts.layout == KLMainLayout::kOrganizerLayout && mParts.browser ? mParts.browser->zoomFactor()
                                                                             : mZoomFactor;
}

void KLMainWindowLayoutSwitcher::applyStoredZoomOnce()
{
    // The flag is set only once a browser has taken the zoom, so a call made before there is one
    // leaves the work to a later call.
    if (!mParts.browser || mStoredZoomApplied)
        return;
    mParts.browser->setZoomFactor(mZoomFactor);
    mStoredZoomApplied = true;
}
