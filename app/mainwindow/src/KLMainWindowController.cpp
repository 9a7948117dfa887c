// The controller's creation, its objects, and the questions it passes on to them.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLCaptureTray.h"
#include "KLContainerFill.h"
#include "KLMainWindowBrowserEvents.h"
#include "KLMainWindowDocumentEvents.h"
#include "KLMainWindowLayoutSwitcher.h"
#include "KLMainWindowLogging.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSelection.h"
#include "KLMainWindowSideBars.h"
#include "app/mainwindow/KLMainWindowFrame.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLWindowPool.h"
#include "shared/ui/StackWindow.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindowStateChangeEvent>

// Defined once here for the window's sources; KLMainWindowDocumentEvents.cpp logs its failed saves
// to the same category.
Q_LOGGING_CATEGORY(lcMainWindow, "pixmosa.app.mainwindow")

namespace {

// The helper's recording panel stays in front of the main window; without a
// recording there is none to ask about.
void bringRecordingPanelForward()
{
    // The status is tested as a set of flags, so other bits standing beside Recording do not
    // matter.
    if (!(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Recording))
        return;
    const auto other = KLAppServices::appServices().serviceForKey<KLOtherProgram>(kProxyService);
    if (!other)
        return;
    const platform::LinkProxy proxy = other->rootProxy();
    // The question goes out with a limit of 1000 ms, as this runs while the window is being
    // brought forward. A failed call counts the same as a panel that is not visible.
    const platform::Result<QVariant> visible
        = proxy.call(KLHelperOperations::kIsRecordingPanelVisible, {}, std::chrono::milliseconds(1000));
    if (visible.ok() && visible.value().toBool())
        static_cast<void>(proxy.send(KLHelperOperations::kBringRecordingPanelFront));
}

// A movie's timeline refits to the window at once.
void refitMovieTimeline(const void *sender)
{
    // Resizes arrive whatever is open, and there may be no active document at all, so both tests
    // are needed before the timeline's notice is posted.
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    if (active && active->documentMediaType() == kMovieMediaType)
        platform::NotificationCenter::defaultCenter().post(kEditLayoutChangeAction, sender);
}

} // namespace

// The window's notices: losing the keyboard, closing, full screen, resizing.
class KLMainWindowController::WindowEvents : public QObject
{
public:
    // The window is this object's parent and would delete it in time, but mController is a plain
    // pointer: the controller's destructor deletes this object first so that no late event reaches
    // a controller half taken down.
    WindowEvents(KLMainWindowController *controller, QWidget *window) : QObject(window), mController(controller)
    {
        window->installEventFilter(this);
    }

    // A filter sees each event before the window does, so on Close the data is stored while the
    // window is still up. Returning false lets the window go on to handle the event itself.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        // The frame is stored at each loss of the keyboard too, so a recent one is kept even when
        // no Close follows.
        case QEvent::WindowDeactivate:
            mController->frame().storeFrame();
            mController->mParts->setWindowActive(false);
            break;
        case QEvent::WindowActivate:
            mController->mParts->setWindowActive(true);
            mController->setKeyViewResopnder();
            break;
        // The data is saved before the notice is posted, so an observer of the hiding finds the
        // stored state up to date.
        case QEvent::Close:
            mController->saveData();
            platform::NotificationCenter::defaultCenter().post(kMainWindowDidHideNotification, mController);
            break;
        case QEvent::Resize:
            refitMovieTimeline(mController);
            break;
        // Qt sends this event after the state has changed; the event's old state is what tells
        // entering full screen from leaving it.
        case QEvent::WindowStateChange:
            mController->frame().windowStateDidChange(static_cast<QWindowStateChangeEvent *>(event)->oldState());
            break;
        default:
            break;
        }
        return false;
    }

private:
    KLMainWindowController *mController;
};

// Nothing is built yet: the parts, side bars, tray and switcher stay null until loadWindow runs.
// That is why the getters below test them and answer with a default such as kNoLayout, false or
// nullptr.
KLMainWindowController::KLMainWindowController(std::function<void(QMenuBar *)> menus, platform::Clock &clock)
    : mMenus(std::move(menus)), mClock(clock)
{
}

KLMainWindowController::~KLMainWindowController()
{
    // The window's closing as it goes is no user's closing.
    delete mWindowEvents.data();
    // The handlers kept here reach into mSideBars and the switcher, so they are dropped before
    // anything they use.
    mObservers.clear();
    mDocumentEvents.reset();
    // Without parts the window was never loaded. As loadWindow makes mSideBars right after mParts,
    // this one test covers the call to unloadInfo as well.
    if (!mParts)
        return;
    // The parts' views live in the window: the parts go first.
    mParts->editMode.reset();
    mSideBars->unloadInfo();
    mParts->sourceList.reset();
    mParts->browser.reset();
    mParts->webCapture.reset();
    mParts->deviceCapture.reset();
    mParts->topBar.reset();
}

// Registers the controller under kMainLayoutService before window() loads it, so that whatever
// loadWindow builds can already look the service up. The window is loaded on return, which the
// commands below rely on.
std::shared_ptr<KLMainWindowController> KLMainWindowController::make(std::function<void(QMenuBar *)> menus,
                                                                     platform::Clock &clock)
{
    auto controller = std::make_shared<KLMainWindowController>(std::move(menus), clock);
    KLAppServices::appServices().registerServiceObject(controller, kMainLayoutService);
    controller->window();
    return controller;
}

// The first call builds the whole window although the method is const, hence the const_cast. The
// static_cast holds because loadWindow hands setWindow a QMainWindow.
QMainWindow *KLMainWindowController::mainWindow() const
{
    // The window is made on first use.
    return static_cast<QMainWindow *>(const_cast<KLMainWindowController *>(this)->window());
}

KLMainWindowFrame &KLMainWindowController::frame() const
{
    // Called for its effect alone: mFrame is made in loadWindow and is null before it.
    mainWindow();
    return *mFrame;
}

// Builds in the order of dependence: the window and its areas, the objects that work on them, the
// size, the top bar, and last the switcher's start.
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

    KLMainWindowAreas &areas = *mAreas;
    // Each object below is handed ones made above it, so lines cannot change places freely.
    // KLMainWindowDocumentEvents, for one, keeps references to the parts, switcher and selection,
    // which must therefore outlive it.
    mParts = std::make_unique<KLMainWindowParts>();
    mSideBars = std::make_unique<KLMainWindowSideBars>(areas, *mParts, mClock, this);
    mTray = std::make_unique<KLCaptureTray>(areas, *mParts);
    mSelection = std::make_unique<KLMainWindowSelection>(*mParts, *mSideBars, *mTray);
    mBrowserEvents = std::make_unique<KLMainWindowBrowserEvents>(*mParts, *mSelection, *mSideBars, *mTray);
    mSwitcher = std::make_unique<KLMainWindowLayoutSwitcher>(areas, *mParts, *mSideBars, *mTray, *mSelection, mClock,
                                                             KLMainWindowLayoutSwitcher::Listeners { mBrowserEvents.get(), this });
    // The delegate, like the error sheet presenter below, may have been set before the window
    // existed; the setters kept it in a member for this moment.
    mSwitcher->setDelegate(mDelegate);
    mDocumentEvents = std::make_unique<KLMainWindowDocumentEvents>(*mParts, *mSwitcher, *mSelection, *window, this);
    mDocumentEvents->setErrorSheetPresenter(mErrorSheetPresenter);
    mFrame = std::make_unique<KLMainWindowFrame>(*window);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Any position but 0 becomes 1, so a 2 gives 1. A notice without the key gives 0, as an
    // invalid QVariant converts to that.
    mObservers.push_back(center.addObserver(kToolsPositionChanged, [this](const platform::Notification &notification) {
        mSideBars->setToolsPosition(notification.userInfo.value(kToolsPositionKey).toInt() == 0 ? 0 : 1);
    }));
    mObservers.push_back(center.addObserver(kActivateKelvanoNotification, [this](const auto &) { showKelvano(); }));

    mFrame->applySizeLimits(false);
    // QSize counts as empty when either side is zero or less; 1066 by 622 then stands in for the
    // default size.
    window->resize(mFrame->defaultSize().isEmpty() ? QSize(1066, 622) : mFrame->defaultSize());
    // Laid out at the new size before the top bar fills its container and the switcher starts
    // working with the areas.
    mAreas->layoutAreas();

    mParts->topBar = KLMainWindowContentFactory::shared().topBar(this);
    fillContainer(mParts->topBar->topBarView(), mAreas->topBarContainerView());
    // Comes last because the switcher works on the parts and areas, which must all be in place by
    // now.
    mSwitcher->start();
}

// Works before and after loading: the member serves loadWindow later, the call serves a switcher
// that already exists.
void KLMainWindowController::setDelegate(KLMainWindowControllerDelegate *delegate)
{
    mDelegate = delegate;
    if (mSwitcher)
        mSwitcher->setDelegate(delegate);
}

void KLMainWindowController::setErrorSheetPresenter(ErrorSheetPresenter presenter)
{
    // The parameter may be empty after the move, so it is the member that is passed on below.
    mErrorSheetPresenter = std::move(presenter);
    if (mDocumentEvents)
        mDocumentEvents->setErrorSheetPresenter(mErrorSheetPresenter);
}

// --- Layouts -------------------------------------------------------------------------------------------------

qint32 KLMainWindowController::activeLayout() const
{
    return mParts ? mParts->layout : kNoLayout;
}

qint32 KLMainWindowController::cachedLayout() const
{
    return mParts ? mParts->cachedLayout : kNoLayout;
}

// Commands such as this one use mSwitcher without a test, unlike the getters, so the window must
// have been loaded.
void KLMainWindowController::changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion)
{
    mSwitcher->changeLayout(layout, info, std::move(completion));
}

bool KLMainWindowController::isLayoutSwitchAninationInProgress() const
{
    // The edit layout raises this flag in switchToEditLayout and lowers it in
    // finishEditLayoutSwitch, so it stays true while the thumbnail area shrinks.
    return mParts && mParts->switching;
}

void KLMainWindowController::didLoadLibrary()
{
    mSwitcher->didLoadLibrary();
}

bool KLMainWindowController::isLibraryLoaded() const
{
    return mSwitcher && mSwitcher->isLibraryLoaded();
}

// This and showOnlyWorkbench take the same path to the edit layout; the flag only settles whether
// the palette ends up shown or hidden.
void KLMainWindowController::showEditMode()
{
    mSwitcher->arrangeEditLayout(true);
}

void KLMainWindowController::showOnlyWorkbench()
{
    mSwitcher->arrangeEditLayout(false);
}

void KLMainWindowController::showHideCaptureTray()
{
    mSwitcher->showHideCaptureTray();
}

void KLMainWindowController::showOnlyBrowser()
{
    mSwitcher->showOnlyBrowser();
}

bool KLMainWindowController::isEditorViewOptimizationSupported() const
{
    return mParts && mParts->isEditingImage();
}

bool KLMainWindowController::isCaptureTrayHidden() const
{
    return mTray && mTray->isHidden();
}

QRectF KLMainWindowController::captureTrayControlFrame() const
{
    return mTray ? mTray->buttonFrame() : QRectF();
}

// --- Side bars -----------------------------------------------------------------------------------------------

void KLMainWindowController::togglePalletteViewDisplay()
{
    mSideBars->toggleTools();
}

bool KLMainWindowController::isPalletShown() const
{
    return mSideBars && mSideBars->isToolsHidden();
}

int KLMainWindowController::toolsPosition() const
{
    return mSideBars ? mSideBars->toolsPosition() : 0;
}

bool KLMainWindowController::isInfoShown() const
{
    return mSideBars && mSideBars->isInfoShown();
}

void KLMainWindowController::showInfo(bool show)
{
    mSideBars->showInfo(show, selectedLibraryDocuments());
}

// Stores the info panel's contents ahead of a switch; before the window is loaded there is nothing
// to store.
void KLMainWindowController::willSwitchLayout()
{
    if (mSideBars)
        mSideBars->saveInfo();
}

// --- Parts of the active layout ------------------------------------------------------------------------------

KLEditModeController *KLMainWindowController::editModeController() const
{
    // The pointer is lent, as are those of the getters below. A layout switch can destroy the part
    // behind it, as finishEditLayoutSwitch does with the source list, so ask again after a switch
    // and do not keep it.
    return mParts ? mParts->editMode.get() : nullptr;
}

KLBaseInfoController *KLMainWindowController::infoController() const
{
    return mSideBars ? mSideBars->infoController() : nullptr;
}

KLThumbnailBrowser *KLMainWindowController::browserController() const
{
    return mParts ? mParts->browser.get() : nullptr;
}

KLSourceList *KLMainWindowController::organizerController() const
{
    return mParts ? mParts->sourceList.get() : nullptr;
}

KLWebCaptureContent *KLMainWindowController::webController() const
{
    return mParts ? mParts->webCapture.get() : nullptr;
}

KLDeviceCaptureContent *KLMainWindowController::deviceCaptureController() const
{
    return mParts ? mParts->deviceCapture.get() : nullptr;
}

// --- The top bar ---------------------------------------------------------------------------------------------

void KLMainWindowController::setEnabledToolbar(bool enabled)
{
    if (mParts)
        mParts->setToolbarEnabled(enabled);
}

void KLMainWindowController::validateToolbar()
{
    if (mParts)
        mParts->validateToolbar();
}

void KLMainWindowController::didShowToolbarTitleAnimated(bool animated)
{
    // The bar is 46 high with its title and 32 without, so showing or hiding moves the areas by
    // 14. A duration of 0 stands for a change without animation.
    mAreas->animateConstant(KLMainWindowAreas::TopBarHeight, 46,
                            animated ? KLMainWindowMetrics::kSideBarSlideDuration : 0);
}

void KLMainWindowController::didHideToolbarTitleAnimated(bool animated)
{
    mAreas->animateConstant(KLMainWindowAreas::TopBarHeight, 32,
                            animated ? KLMainWindowMetrics::kSideBarSlideDuration : 0);
}

bool KLMainWindowController::hasAttachedSheet() const
{
    // Asked first because window() would otherwise build the window just to answer this question.
    if (!isWindowLoaded())
        return false;
    const QWidget *window = const_cast<KLMainWindowController *>(this)->window();
    for (const QObject *child : window->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // A sheet is a direct child that is a window of its own, visible and window modal, such as
        // the message box of showDefaultErrorSheet. An application modal dialog does not count.
        if (widget && widget->isWindow() && widget->isVisible() && widget->windowModality() == Qt::WindowModal)
            return true;
    }
    return false;
}

// --- The window and its saved state --------------------------------------------------------------------------

void KLMainWindowController::showWindow(const QStringList &arguments)
{
    KLWindowPool::sharedWindowPool();
    QMainWindow *window = mainWindow();
    // Installed at the first showing and not in loadWindow, so the set-up's own resize is not
    // taken for the user's. The test keeps a second showWindow from adding another filter, which
    // would save twice on each Close.
    if (!mWindowEvents)
        mWindowEvents = new WindowEvents(this, window);
    // The frame decides from the launch arguments whether the window comes forward; on false it is
    // only placed.
    if (mFrame->placeForLaunch(arguments))
        showKelvano();
}

void KLMainWindowController::showKelvano()
{
    // The main window is raised first, and a running preference session and the recording panel
    // follow, so that they are not left behind it.
    frame().bringForward();
    if (const auto preferences = KLPreferenceSession::registered(); preferences && preferences->isSessionRunning())
        preferences->resumeSession();
    bringRecordingPanelForward();
    mSwitcher->applyStoredZoomOnce();
}

void KLMainWindowController::saveData()
{
    // frame() loads the window if need be, so mSideBars and mDocumentEvents are set when the next
    // two lines use them.
    frame().storeFrame();
    mSideBars->saveInfo();
    mDocumentEvents->warnOfUnwritableLibrary();
}

void KLMainWindowController::saveToUserDefaults()
{
    // Read first, before the browser stores its own data.
    const double factor = mSwitcher->zoomFactorToKeep();
    if (mParts->browser)
        mParts->browser->saveDataToUserDefaults();
    // Stored as text with six decimals and a point whatever the locale: 0.75 becomes "0.750000".
    // The quit notice follows, so its observers find the defaults already written.
    KLUserDefaults::setObject(QString::asprintf("%f", factor), kOrganizerModeZoomFactor);
    platform::NotificationCenter::defaultCenter().post(kKelvanoQuitNotification, this);
}
