#pragma once

#include "helper/capture/KLCaptureWindow.h"

#include <QList>
#include <QObject>
#include <map>
#include <memory>

class KLCaptureWindowDelegate;
class QScreen;

// The overlays of one capture session, one KLCaptureWindow per display, and
// the events they hand to the delegate (the capture mode): key status goes to
// the overlay under the pointer, and the gates below hold back the events the
// session does not want now. The delegate draws in overlay coordinates (y
// up, origin at the bottom-left corner of the union of the displays). Main
// thread only.
class KLCaptureWindowController : public QObject
{
public:
    explicit KLCaptureWindowController(KLCaptureWindowDelegate *delegate) : mDelegate(delegate) {}
    ~KLCaptureWindowController() override;

    KLCaptureWindowDelegate *delegate() const { return mDelegate; }

    // One overlay per screen; the primary screen's becomes the active one.
    void loadViewForScreen(const QList<QScreen *> &screens);
    // One overlay over the rectangle (Qt's global coordinates), filed under
    // the primary screen and active.
    void loadViewWithFrame(const QRect &frame);
    // Takes the overlays of screens no longer in the list down and puts up
    // overlays for the screens new in it, like the others (colour, events,
    // shown while they show).
    void reloadViewForScreen(const QList<QScreen *> &screens);
    void makeKeyAndOrderFront();
    void orderOut();
    bool isVisible() const;
    void setBackgroundColor(const QColor &colour);
    QColor backgroundColor() const;

    KLCaptureWindow *selectionWindow() const { return mActiveCaptureWindow; }
    QList<KLCaptureWindow *> selectionWindowList() const;
    // The window system's numbers of the overlays, which the window finder passes over.
    QList<quint32> selectionWindowNumberList() const;
    // The overlay of the first screen holding the point (Qt's global coordinates).
    KLCaptureWindow *windowAtPoint(const QPoint &global) const;
    // Redraws every overlay whole.
    void invalidate();

    void disableMouseEvents();
    void disableKeyEvents();
    void disableMouseMovedEvents();
    void enableMouseMovedEvents();
    // Clicks go through the overlays; pointer movement still reaches the delegate.
    void enableOnlyMouseMoveEvents();

    // From the overlays.
    void windowDidGetMouseEvent(KLCaptureWindow &window, QMouseEvent *event);
    void windowDidGetWheelEvent(QWheelEvent *event);
    void windowDidGetKeyEvent(QKeyEvent *event);
    // The drawing of an overlay: the painter set to overlay coordinates.
    void drawWindow(KLCaptureWindow &window, QPainter &painter, const QRect &dirty);

private:
    void addWindowsForScreens(const QList<QScreen *> &screens);
    bool deliversMouseMoved() const;
    void mouseMoved(const QPoint &global);
    QRect desktopGeometry() const;

    KLCaptureWindowDelegate *mDelegate;
    std::map<QScreen *, std::unique_ptr<KLCaptureWindow>> mScreenWindowList;
    KLCaptureWindow *mActiveCaptureWindow = nullptr;
    bool mDisableMouseEvents = false;
    bool mDisableKeyEvents = false;
    bool mDisableMouseMovedEvents = false;
    bool mEnableOnlyMouseMoveEvents = false;
};
