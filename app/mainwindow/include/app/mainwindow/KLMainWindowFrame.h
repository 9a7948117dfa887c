#pragma once

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <Qt>

class QMainWindow;

// The main window's frame: its sizes on its screen, where it opens and
// whether it opens at launch, full screen, and the frame kept for the next
// start ("MainWindowGeometry").
class KLMainWindowFrame
{
public:
    explicit KLMainWindowFrame(QMainWindow &window);

    QSize defaultSize() const;
    QSize minimumSize() const;
    QSize maximumSize() const;
    // In full screen the window may be neither smaller nor larger than its
    // screen; outside it the size rules hold.
    void applySizeLimits(bool fullScreen);
    // The stored frame, else the default size in the middle of the screen;
    // true when the window is to be shown: always, except when the program
    // was started at login (an "--autostart" argument) and is not a relaunch.
    bool placeForLaunch(const QStringList &arguments);
    // Shows the window (normal again when it was minimized) in front.
    void bringForward();
    // The frame is kept first, so the next start opens the window where it
    // was before, and leaving full screen gives the window that frame again.
    void toggleFullScreen();
    // However the window enters or leaves full screen (the View menu, the
    // window manager, a capture): the size rules of the new state, and on
    // leaving the frame kept before.
    void windowStateDidChange(Qt::WindowStates oldState);
    void storeFrame();

private:
    QMainWindow &mWindow;
    // The window's frame before full screen (`QWidget::saveGeometry()`);
    // empty outside full screen.
    QByteArray mFrameBeforeFullScreen;
};
