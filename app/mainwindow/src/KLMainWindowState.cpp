// The window itself: its sizes, where it opens and whether it opens at
// launch, full screen, and what is kept for the next start.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLMainWindowLogging.h"
#include "KLMainWindowStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLWindowPool.h"
#include "shared/ui/StackWindow.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>

namespace {

// Set to 1, this lets the window open even on a start at login. showWindow() removes it when it
// opens the window.
const QString kAppRelaunched = QStringLiteral("AppRelaunched");
constexpr int kDefaultWidth = 1524;
constexpr int kDefaultHeight = 932;
constexpr int kMinimumWidth = 1066;
constexpr int kMinimumHeight = 622;

// Falls back to the primary screen, and can still return null when there is no screen at all, so
// callers have to check.
QScreen *windowScreen(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// A library location where something other than a folder the user may
// read and write lies.
bool isUnusableLibraryPath(const QString &path)
{
    const QFileInfo info(path);
    // An empty or missing path does not count as unusable; only something that exists can.
    if (path.isEmpty() || !info.exists())
        return false;
    return !info.isDir() || !platform::FileUtilities::isReadableByUser(path)
        || !platform::FileUtilities::isWritableByUser(path);
}

// The helper's recording panel stays in front of the main window.
void bringRecordingPanelForward()
{
    const auto other = KLAppServices::appServices().serviceForKey<KLOtherProgram>(kProxyService);
    if (!other)
        return;
    const platform::LinkProxy proxy = other->rootProxy();
    // Waits up to 1000 ms for the helper's answer. A failed call counts as no visible panel, and
    // the main window simply stays in front.
    const platform::Result<QVariant> visible
        = proxy.call(KLHelperOperations::kIsRecordingPanelVisible, {}, std::chrono::milliseconds(1000));
    if (visible.ok() && visible.value().toBool())
        static_cast<void>(proxy.send(KLHelperOperations::kBringRecordingPanelFront));
}

} // namespace

// The window's notices: losing the keyboard, closing, full screen, resizing.
class KLMainWindowController::WindowEvents : public QObject
{
public:
    // The window is the QObject parent and so deletes this filter along with itself.
    WindowEvents(KLMainWindowController *controller, QWidget *window) : QObject(window), mController(controller)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            // Losing the keyboard is one of the moments at which the frame is stored, closing and
            // entering full screen being the others.
            mController->storeWindowFrame();
            mController->setDisabledImage();
            break;
        case QEvent::WindowActivate:
            mController->setEnabledImage();
            mController->setKeyViewResopnder();
            break;
        case QEvent::Close:
            // The filter sees the close event before the window does, while the window is still
            // visible. storeWindowFrame() depends on that, as it skips a hidden window. Listeners
            // to the notice find the data already saved.
            mController->saveData();
            platform::NotificationCenter::defaultCenter().post(kMainWindowDidHideNotification, mController);
            break;
        case QEvent::Resize:
            mController->appWindowDidResize();
            break;
        case QEvent::WindowStateChange:
            // The window already has its new state when this event arrives; only the event still
            // knows the old one.
            mController->windowStateDidChange(static_cast<QWindowStateChangeEvent *>(event)->oldState());
            break;
        default:
            break;
        }
        // Nothing is swallowed: the window still handles every event itself.
        return false;
    }

private:
    KLMainWindowController *mController;
};

QSize KLMainWindowController::defaultWindowSize() const
{
    const QScreen *screen = windowScreen(mAreas ? mAreas->window() : nullptr);
    if (!screen)
        return {};
    const QRect frame = screen->geometry();
    const QRect visible = screen->availableGeometry();
    // The height is also held to the area free of desktop panels. A 1366 x 768 screen with 728
    // free rows gives 1229 x 691, from 90% of each side; a 1920 x 1080 screen with 1040 free rows
    // gives the full 1524 x 932.
    return QSize(std::min(kDefaultWidth, int(frame.width() * 0.9)),
                 std::min({ kDefaultHeight, visible.height(), int(frame.height() * 0.9) }));
}

QSize KLMainWindowController::minimumWindowSize() const
{
    const QScreen *screen = windowScreen(mAreas ? mAreas->window() : nullptr);
    // The size returned without a screen is empty, which applySizeLimits() takes as a sign to
    // leave the limit alone.
    if (!screen)
        return {};
    const QRect frame = screen->geometry();
    // Small screens lower the minimum so that the window still fits: 1024 x 600 gives 921 x 510,
    // while 1366 x 768 keeps 1066 x 622.
    return QSize(std::min(kMinimumWidth, int(frame.width() * 0.9)), std::min(kMinimumHeight, int(frame.height() * 0.85)));
}

QSize KLMainWindowController::maximumWindowSize() const
{
    const QScreen *screen = windowScreen(mAreas ? mAreas->window() : nullptr);
    return screen ? screen->availableGeometry().size() : QSize();
}

void KLMainWindowController::showWindow(const QStringList &arguments)
{
    KLWindowPool::sharedWindowPool();
    QMainWindow *window = mainWindow();
    // One filter is enough however often the window is shown; a second would handle each event
    // twice.
    if (!mWindowEvents)
        mWindowEvents = new WindowEvents(this, window);
    const QByteArray stored = KLUserDefaults::dataForKey(kMainWindowGeometry);
    // Without a stored frame, or with one Qt refuses, the window gets its default size in the
    // middle of the available area.
    if (stored.isEmpty() || !window->restoreGeometry(stored)) {
        window->resize(defaultWindowSize());
        if (const QScreen *screen = windowScreen(window))
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    const bool atLogin = arguments.contains(kAutostartArgument);
    // A start at login leaves the window closed unless the relaunch flag is 1. The flag is removed
    // on opening, so it does not carry over to a later start at login.
    if (!atLogin || KLUserDefaults::integerForKey(kAppRelaunched) == 1) {
        KLUserDefaults::removeObjectForKey(kAppRelaunched);
        showKelvano();
    }
}

void KLMainWindowController::showKelvano()
{
    QMainWindow *window = mainWindow();
    if (window->isMinimized())
        window->showNormal();
    // The qualified name picks the base class's showWindow(), not this class's
    // showWindow(arguments), which itself calls showKelvano().
    platform::WindowController::showWindow();
    window->raise();
    window->activateWindow();
    if (const auto preferences = KLPreferenceSession::registered(); preferences && preferences->isSessionRunning())
        preferences->resumeSession();
    // Comes after raise() and activateWindow(), which would otherwise put the main window over the
    // panel again.
    bringRecordingPanelForward();
    setZoomFactorToBrowserView();
}

void KLMainWindowController::toggleFullScreen()
{
    QMainWindow *window = mainWindow();
    if (window->isFullScreen()) {
        // The window manager restores the frame it had within the size rules only.
        applySizeLimits(false);
        window->showNormal();
        return;
    }
    // Both copies of the frame are taken while the window is still in its normal state: one for
    // the next start, one for the return from full screen. Once in full screen, storeWindowFrame()
    // does nothing.
    storeWindowFrame();
    mFrameBeforeFullScreen = window->saveGeometry();
    // The normal maximum is the available area, which can be smaller than the screen, so the
    // limits change before the window grows.
    applySizeLimits(true);
    window->showFullScreen();
}

void KLMainWindowController::windowStateDidChange(Qt::WindowStates oldState)
{
    QMainWindow *window = mainWindow();
    const bool fullScreen = window->isFullScreen();
    // Done before the frame is restored, as the full screen limits would hold the window at the
    // size of the screen.
    applySizeLimits(fullScreen);
    // Goes on only when full screen has just been left and a frame was kept on entering it.
    if (fullScreen || !(oldState & Qt::WindowFullScreen) || mFrameBeforeFullScreen.isEmpty())
        return;
    // The kept frame is emptied before it is used, so a state change caused by the restoring finds
    // nothing to restore again.
    const bool restored = window->restoreGeometry(std::exchange(mFrameBeforeFullScreen, {}));
    if (!restored)
        qCWarning(lcMainWindow).noquote() << "the window's frame before full screen did not come back";
}

void KLMainWindowController::applySizeLimits(bool fullScreen)
{
    QMainWindow *window = mainWindow();
    const QScreen *screen = windowScreen(window);
    if (fullScreen && screen) {
        // Equal minimum and maximum fix the window to the whole screen, including the parts
        // desktop panels take up.
        window->setMinimumSize(screen->geometry().size());
        window->setMaximumSize(screen->geometry().size());
        return;
    }
    if (const QSize minimum = minimumWindowSize(); !minimum.isEmpty())
        window->setMinimumSize(minimum);
    if (const QSize maximum = maximumWindowSize(); !maximum.isEmpty())
        window->setMaximumSize(maximum);
}

void KLMainWindowController::storeWindowFrame()
{
    QMainWindow *window = mainWindow();
    // The frame stored earlier is kept, so the next start does not open with the full screen's
    // size.
    if (window->isFullScreen() || !window->isVisible())
        return;
    KLUserDefaults::setValue(window->saveGeometry(), kMainWindowGeometry);
    KLUserDefaults::synchronize();
}

void KLMainWindowController::saveData()
{
    storeWindowFrame();
    if (mInfoController)
        mInfoController->saveInfo();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    // The frame and the panel's text are saved on each call, but the alert below appears at most
    // once per controller. It also needs an existing library location that is unusable and at
    // least one document in the default collection.
    if (mAttemptedToSave || !organizer || !isUnusableLibraryPath(KLUserDefaults::stringForKey(kPackageLocationKey)))
        return;
    if (organizer->collectionsManager().numberOfDocumentsFromCollectionForKey(
            organizer->collectionsManager().defaultCollectionKey())
        <= 0)
        return;
    mAttemptedToSave = true;
    KLAlertRequest alert;
    alert.messageText = localizedMainWindowString(QStringLiteral("SAVE_NOT_SUCCESSFULL_TITLE"));
    alert.informativeText = formattedMainWindowString(QStringLiteral("SAVE_NOT_SUCCESSFULL_MSG"), { KLAppInfo::appName() });
    alert.defaultButton = localizedMainWindowString(QStringLiteral("OK"));
    alert.asSheetOnMainWindow = true;
    KLAlertPresenter::show(alert);
}

void KLMainWindowController::saveToUserDefaults()
{
    // The live zoom counts only in the organizer layout; in any other layout, or without the
    // thumbnail view, the cached factor is stored.
    const double factor = mMainWindowLayout == kOrganizerLayout && mThumbnailViewController
        ? mThumbnailViewController->zoomFactor()
        : mCachedZoomFactor;
    if (mThumbnailViewController)
        mThumbnailViewController->saveDataToUserDefaults();
    // Stored as text with six decimals: 1.5 becomes "1.500000".
    KLUserDefaults::setObject(QString::asprintf("%f", factor), kOrganizerModeZoomFactor);
    // Posted last, so that listeners find the defaults already written.
    platform::NotificationCenter::defaultCenter().post(kKelvanoQuitNotification, this);
}

// The timeline refits to the window at once.
void KLMainWindowController::appWindowDidResize()
{
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    if (active && active->documentMediaType() == kMovieMediaType)
        platform::NotificationCenter::defaultCenter().post(kEditLayoutChangeAction, this);
}

bool KLMainWindowController::hasAttachedSheet() const
{
    // Checked first, so that merely asking about a sheet does not go on to window() for a window
    // that is not loaded yet.
    if (!isWindowLoaded())
        return false;
    const QWidget *window = const_cast<KLMainWindowController *>(this)->window();
    for (const QObject *child : window->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // A sheet is a direct child that is a visible window of its own and blocks just this
        // window; application-modal dialogs do not count.
        if (widget && widget->isWindow() && widget->isVisible() && widget->windowModality() == Qt::WindowModal)
            return true;
    }
    return false;
}
