/*
 * Sizes, places and stores the main window's frame against the screen the window is on. Launch
 * placement restores the stored geometry or centres a default size, and reports false for a login
 * start that is not a relaunch. Full screen pins the size limits to the whole screen, so they
 * change before the window enters or leaves it and again when the state change arrives. The
 * geometry held in memory on the way in is used up by the first change out of full screen.
 */
#include "app/mainwindow/KLMainWindowFrame.h"

#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLMainWindowLogging.h"

#include "shared/defaults/KLUserDefaults.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

const QString kAppRelaunched = QStringLiteral("AppRelaunched");
constexpr int kDefaultWidth = 1524;
constexpr int kDefaultHeight = 932;
constexpr int kMinimumWidth = 1066;
constexpr int kMinimumHeight = 622;

QScreen *windowScreen(const QWidget &window)
{
    // Can still be null when there is no screen at all, so the callers check the result.
    QScreen *screen = window.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

KLMainWindowFrame::KLMainWindowFrame(QMainWindow &window) : mWindow(window) {}

QSize KLMainWindowFrame::defaultSize() const
{
    const QScreen *screen = windowScreen(mWindow);
    if (!screen)
        return {};
    const QRect frame = screen->geometry();
    const QRect visible = screen->availableGeometry();
    // The tightest bound wins: on a 1440 x 900 screen with 875 available the result is 1296 x 810,
    // from 90 percent of each side.
    return QSize(std::min(kDefaultWidth, int(frame.width() * 0.9)),
                 std::min({ kDefaultHeight, visible.height(), int(frame.height() * 0.9) }));
}

QSize KLMainWindowFrame::minimumSize() const
{
    const QScreen *screen = windowScreen(mWindow);
    if (!screen)
        return {};
    const QRect frame = screen->geometry();
    // A small screen lowers the fixed minimum: 1024 x 768 gives 921 x 622.
    return QSize(std::min(kMinimumWidth, int(frame.width() * 0.9)), std::min(kMinimumHeight, int(frame.height() * 0.85)));
}

QSize KLMainWindowFrame::maximumSize() const
{
    const QScreen *screen = windowScreen(mWindow);
    return screen ? screen->availableGeometry().size() : QSize();
}

bool KLMainWindowFrame::placeForLaunch(const QStringList &arguments)
{
    const QByteArray stored = KLUserDefaults::dataForKey(kMainWindowGeometry);
    if (stored.isEmpty() || !mWindow.restoreGeometry(stored)) {
        mWindow.resize(defaultSize());
        // The centring reads the window's own rectangle, so the resize has to come first.
        if (const QScreen *screen = windowScreen(mWindow))
            mWindow.move(screen->availableGeometry().center() - mWindow.rect().center());
    }
    const bool atLogin = arguments.contains(kAutostartArgument);
    // Any other start goes on to clear the flag, so one relaunch mark serves one launch.
    if (atLogin && KLUserDefaults::integerForKey(kAppRelaunched) != 1)
        return false;
    KLUserDefaults::removeObjectForKey(kAppRelaunched);
    return true;
}

void KLMainWindowFrame::bringForward()
{
    if (mWindow.isMinimized())
        mWindow.showNormal();
    mWindow.show();
    mWindow.raise();
    mWindow.activateWindow();
}

void KLMainWindowFrame::toggleFullScreen()
{
    if (mWindow.isFullScreen()) {
        // The window manager restores the frame it had within the size rules only.
        applySizeLimits(false);
        mWindow.showNormal();
        return;
    }
    // Storing does nothing in full screen, so the windowed frame is written before the switch.
    storeFrame();
    mFrameBeforeFullScreen = mWindow.saveGeometry();
    // The larger minimum can resize the window at once, so the geometry is saved above this line.
    applySizeLimits(true);
    mWindow.showFullScreen();
}

void KLMainWindowFrame::windowStateDidChange(Qt::WindowStates oldState)
{
    const bool fullScreen = mWindow.isFullScreen();
    applySizeLimits(fullScreen);
    // Only a change out of full screen with a held frame restores anything; the exchange below
    // empties it, so later state changes leave the window where it is.
    if (fullScreen || !(oldState & Qt::WindowFullScreen) || mFrameBeforeFullScreen.isEmpty())
        return;
    const bool restored = mWindow.restoreGeometry(std::exchange(mFrameBeforeFullScreen, {}));
    if (!restored)
        qCWarning(lcMainWindow).noquote() << "the window's frame before full screen did not come back";
}

void KLMainWindowFrame::applySizeLimits(bool fullScreen)
{
    const QScreen *screen = windowScreen(mWindow);
    if (fullScreen && screen) {
        mWindow.setMinimumSize(screen->geometry().size());
        mWindow.setMaximumSize(screen->geometry().size());
        return;
    }
    // An empty size means no screen was found, and the earlier limit stays.
    if (const QSize minimum = minimumSize(); !minimum.isEmpty())
        mWindow.setMinimumSize(minimum);
    if (const QSize maximum = maximumSize(); !maximum.isEmpty())
        mWindow.setMaximumSize(maximum);
}

void KLMainWindowFrame::storeFrame()
{
    if (mWindow.isFullScreen() || !mWindow.isVisible())
        return;
    KLUserDefaults::setValue(mWindow.saveGeometry(), kMainWindowGeometry);
    KLUserDefaults::synchronize();
}
