// The controller's creation, the switching machinery that every layout
// shares, the top bar's installation and the tear-down of each layout.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLContainerFill.h"
#include "KLFreshLibrary.h"
#include "KLMainWindowLogging.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Dispatch.h"

#include <QMainWindow>
#include <QMenuBar>

Q_LOGGING_CATEGORY(lcMainWindow, "pixmosa.app.mainwindow")

KLMainWindowController::KLMainWindowController(std::function<void(QMenuBar *)> menus, platform::Clock &clock)
    : mMenus(std::move(menus)), mClock(clock)
{
}

KLMainWindowController::~KLMainWindowController()
{
    // The window's closing as it goes is no user's closing.
    delete mWindowEvents.data();
    mObservers.clear();
    // The parts' views live in the window: the parts go first.
    mEditModeController.reset();
    mInfoController.reset();
    mLibraryViewController.reset();
    mThumbnailViewController.reset();
    mWebCaptureController.reset();
    mExternalDeviceCaptureController.reset();
    mAppTopBarController.reset();
}

std::shared_ptr<KLMainWindowController> KLMainWindowController::make(std::function<void(QMenuBar *)> menus,
                                                                     platform::Clock &clock)
{
    auto controller = std::make_shared<KLMainWindowController>(std::move(menus), clock);
    KLAppServices::appServices().registerServiceObject(controller, kMainLayoutService);
    controller->window();
    return controller;
}

QMainWindow *KLMainWindowController::mainWindow() const
{
    // The window is made on first use.
    return static_cast<QMainWindow *>(const_cast<KLMainWindowController *>(this)->window());
}

void KLMainWindowController::loadWindow()
{
    auto *window = new QMainWindow;
    window->setWindowTitle(KLAppInfo::appName());
    window->setObjectName(QStringLiteral("KLMainWindow"));
    mAreas = new KLMainWindowAreas(mClock, window);
    window->setCentralWidget(mAreas);
    if (mMenus)
        mMenus(window->menuBar());
    setWindow(window);
    observeDocuments();

    applySizeLimits(false);
    window->resize(defaultWindowSize().isEmpty() ? QSize(1066, 622) : defaultWindowSize());
    mAreas->layoutAreas();

    loadToolbar();
    mMainWindowLayout = mCachedWindowLayout = kNoLayout;
    mCachedWindowLayoutForZoomFactor = 0;
    setZoomFactor();
    loadLayout();
    validateToolbar();
    mThumbnailViewHidden = mPalletteViewHidden = mViewMenu = false;
    mThumbnailviewConstant = mAreas->contentView()->height();
}

void KLMainWindowController::loadLayout()
{
    mToolsPositionInWindowOption = int(KLUserDefaults::integerForKey(kToolPosition));
    applyLayoutSidePreference();
    switchActiveLayout(kOrganizerLayout, {}, {});
}

void KLMainWindowController::loadToolbar()
{
    mAppTopBarController = KLMainWindowContentFactory::shared().topBar(this);
    fillContainer(mAppTopBarController->topBarView(), mAreas->topBarContainerView());
}

void KLMainWindowController::didLoadLibrary()
{
    mLibraryLoaded = true;
    if (mLibraryViewController)
        mLibraryViewController->didLoadLibrary();
    if (mThumbnailViewController && isEmptyFreshLibrary())
        mThumbnailViewController->showPlaceholder(true);
}

// --- Switching -----------------------------------------------------------------------------------------------

void KLMainWindowController::changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion)
{
    if (layout == mMainWindowLayout) {
        updateLayoutWithInfo(info);
        return;
    }
    switchActiveLayout(layout, info, std::move(completion));
}

void KLMainWindowController::switchActiveLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion)
{
    if (mDelegate)
        mDelegate->willSwitchToMode(layout);
    switchToToolBar();
    auto done = [this, completion = std::move(completion)] { completeSwitch(completion); };
    switch (layout) {
    case kOrganizerLayout:
        switchToOrganizerLayout(info, done);
        break;
    case kEditLayout:
        switchToEditLayout(info, done);
        break;
    case kWebCaptureLayout:
        switchToWebBrowserMode(info, done);
        break;
    case kCameraLayout:
        switchToExternalDeviceMode(kCameraLayout, KLDeviceCaptureContent::kCameraDevice, done);
        break;
    case kPhoneLayout:
        switchToExternalDeviceMode(kPhoneLayout, KLDeviceCaptureContent::kPhoneDevice, done);
        break;
    default:
        qCInfo(lcMainWindow) << "no layout" << layout << "to switch to";
        break;
    }
    // Not waiting for the layout's own animations.
    mAreas->after(kDidSwitchDelay, [this, layout] {
        if (mDelegate)
            mDelegate->didSwitchToMode(layout);
    });
}

void KLMainWindowController::completeSwitch(const std::function<void()> &completion)
{
    validateToolbar();
    if (completion)
        completion();
}

void KLMainWindowController::updateLayoutWithInfo(const QVariantMap &info)
{
    switch (mMainWindowLayout) {
    case kEditLayout:
        togglePalletteViewDisplay();
        break;
    case kWebCaptureLayout:
        if (mWebCaptureController)
            mWebCaptureController->loadUsingInfo(info);
        break;
    case kCameraLayout:
        switchToExternalDeviceMode(kCameraLayout, KLDeviceCaptureContent::kCameraDevice, [] {});
        break;
    case kPhoneLayout:
        switchToExternalDeviceMode(kPhoneLayout, KLDeviceCaptureContent::kPhoneDevice, [] {});
        break;
    default:
        break;
    }
}

void KLMainWindowController::didEndSession()
{
    returnFromCaptureLayout();
}

void KLMainWindowController::didEndWebCaptureSession()
{
    if (mWebCaptureController && mWebCaptureController->getCaptureImageCount() > 0)
        mWebCaptureController->resetCaptureImageCount();
    returnFromCaptureLayout();
}

// A capture layout entered without a layout to return to goes back to the
// library rather than leaving the user in the capture layout.
void KLMainWindowController::returnFromCaptureLayout()
{
    const qint32 target = mCachedWindowLayout == kNoLayout ? kOrganizerLayout : mCachedWindowLayout;
    switchActiveLayout(target, {}, [] {});
    mCachedWindowLayout = kNoLayout;
}

void KLMainWindowController::enterCaptureLayout(qint32 layout)
{
    if (mMainWindowLayout == kOrganizerLayout || mMainWindowLayout == kEditLayout)
        mCachedWindowLayout = mMainWindowLayout;
    mMainWindowLayout = layout;
}

// --- The top bar -----------------------------------------------------------------------------------------------

void KLMainWindowController::switchToToolBar()
{
    using Areas = KLMainWindowAreas;
    QWidget *topBar = mAppTopBarController ? mAppTopBarController->topBarView() : nullptr;
    if (!topBar || topBar->parentWidget() == mAreas->topBarContainerView())
        return;
    const int duration = kSideBarSlideDuration;
    Areas::fadeView(mAreas->contentView(), 1, duration);
    mAreas->animateConstant(Areas::SideBarLeading,
                            mPalletteViewHidden && mToolsPositionInWindowOption == 0 ? -Areas::kSideBarWidth : 0,
                            duration);
    if (mCachedWindowLayout == kEditLayout && !mThumbnailViewHidden) {
        mAreas->setConstant(Areas::ThumbnailBottom, 0);
        Areas::fadeView(mAreas->thumbnailPlaceHolderView(), 1, 0);
    }
    if (mCachedWindowLayout == kOrganizerLayout)
        Areas::fadeView(mAreas->thumbnailPlaceHolderView(), 1, duration);
    if (mToolsPositionInWindowOption != 0)
        mAreas->animateConstant(Areas::InfoContainerTrailing, 0, duration);
    Areas::fadeView(topBar, 1, duration);
    if (mWebCaptureController) {
        Areas::fadeView(mWebCaptureController->topView(), 0, 0);
        removeFromContainer(mWebCaptureController->topView());
    }
    fillContainer(topBar, mAreas->topBarContainerView());
}

// The web capture's top view in place of the top bar; the side bars, the
// tray and the working area fade or slide out of view.
void KLMainWindowController::switchToBrowserMode()
{
    using Areas = KLMainWindowAreas;
    const int duration = kWebSwitchDuration;
    QWidget *webTopView = mWebCaptureController->topView();
    if (QWidget *topBar = mAppTopBarController ? mAppTopBarController->topBarView() : nullptr) {
        Areas::fadeView(topBar, 0, 0);
        removeFromContainer(topBar);
    }
    Areas::fadeView(webTopView, 1, duration);
    fillContainer(webTopView, mAreas->topBarContainerView());
    if (KLUserDefaults::stringForKey(kTopBarStyle) == kTopBarHideText)
        mAreas->setConstant(Areas::TopBarHeight, 46);
    mAreas->animateConstant(Areas::SideBarLeading, -Areas::kSideBarWidth, duration);
    mAreas->animateConstant(Areas::InfoContainerTrailing, -Areas::kSideBarWidth, duration);
    QWidget *thumbnails = mAreas->thumbnailPlaceHolderView();
    if (mCachedWindowLayout == kOrganizerLayout)
        Areas::fadeView(thumbnails, 0, duration);
    if (mCachedWindowLayout == kEditLayout) {
        if (!mThumbnailViewHidden)
            Areas::fadeView(thumbnails, 0, duration);
        const double header = mThumbnailViewController ? mThumbnailViewController->heightOfCollectionTrayHeader() : 0;
        mAreas->animateConstant(Areas::ThumbnailBottom, header - thumbnails->height(), duration);
    }
    Areas::fadeView(mAreas->contentView(), 0, duration);
}

void KLMainWindowController::setEnabledToolbar(bool enabled)
{
    mToolbarEnabled = enabled;
    if (mAppTopBarController)
        mAppTopBarController->setEnableToolbar(enabled);
}

void KLMainWindowController::validateToolbar()
{
    if (mAppTopBarController)
        mAppTopBarController->validateToolbar();
}

void KLMainWindowController::didShowToolbarTitleAnimated(bool animated)
{
    mAreas->animateConstant(KLMainWindowAreas::TopBarHeight, 46, animated ? kSideBarSlideDuration : 0);
}

void KLMainWindowController::didHideToolbarTitleAnimated(bool animated)
{
    mAreas->animateConstant(KLMainWindowAreas::TopBarHeight, 32, animated ? kSideBarSlideDuration : 0);
}

// --- Tearing down -------------------------------------------------------------------------------------------

void KLMainWindowController::exitWebCaptureMode()
{
    if (!mWebCaptureController)
        return;
    mWebCaptureController->terminateWebCaptureSession();
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::WebCaptureLayout);
    removeFromContainer(mWebCaptureController->contentView());
    mAreas->setCaptureContentView(nullptr);
    mWebCaptureController.reset();
}

void KLMainWindowController::exitExternalDeviceSessionMode()
{
    if (!mExternalDeviceCaptureController)
        return;
    mExternalDeviceCaptureController->terminateSession();
    removeFromContainer(mExternalDeviceCaptureController->contentView());
    mAreas->setCaptureContentView(nullptr);
    mExternalDeviceCaptureController.reset();
}

void KLMainWindowController::exitEditMode()
{
    setCaptureTrayCollapseButtonVisible(false);
    if (mEditModeController)
        mEditModeController->unload();
    mEditModeController.reset();
}

void KLMainWindowController::exitAppContentMode()
{
    if (mLibraryViewController)
        removeFromContainer(mLibraryViewController->contentView());
    mLibraryViewController.reset();
    exitEditMode();
    if (mThumbnailViewController) {
        mThumbnailViewController->showPlaceholder(false);
        mThumbnailViewController->unload();
        removeFromContainer(mThumbnailViewController->thumbnailView());
    }
    mThumbnailViewController.reset();
}

void KLMainWindowController::unloadInfoUI()
{
    if (mInfoController)
        removeFromContainer(mInfoController->infoView());
    mInfoController.reset();
}

void KLMainWindowController::preparePlaceholderViewsForLayout(qint32 layout)
{
    mAreas->setLayoutAreasHidden(layout != kOrganizerLayout && layout != kEditLayout);
}

void KLMainWindowController::addCaptureContentView(QWidget *view)
{
    mAreas->setCaptureContentView(view);
}
