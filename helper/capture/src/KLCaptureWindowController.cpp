/*
 * Owns the overlay windows, one per screen or a single one for a given frame, and stands between
 * them and the capture's delegate. One of them is the active window, which holds the keyboard and
 * changes as the pointer crosses to another display. Events from the windows are sorted by type
 * and passed on unless a disable flag holds them back; drawing goes the same way after a change to
 * overlay coordinates. The windows are made by the load methods and shown by
 * makeKeyAndOrderFront().
 */
#include "helper/capture/KLCaptureWindowController.h"

#include "helper/capture/KLCaptureWindowDelegate.h"
#include "helper/capture/KLMultipleScreenCapture.h"
#include "helper/capture/KLOverlayMapping.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/capture/OverlayHost.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QScreen>

namespace {

Q_LOGGING_CATEGORY(lcOverlays, "pixmosa.helper.capture")

// The frozen picture of the whole desktop, for overlays nothing shows through;
// a null picture while a compositor runs.
QImage frozenDesktop()
{
    // With a compositor the live desktop shows through the translucent overlays. A null picture,
    // here or after a failed grab, is what makes KLCaptureWindow translucent.
    if (platform::OverlayHost::shared().compositorRuns())
        return {};
    const platform::Result<QImage> frozen = KLMultipleScreenCapture::frozenImageOfAllDisplays(KLMultipleScreenCaptureUtility(), false);
    if (!frozen)
        qCWarning(lcOverlays).noquote() << "the overlays show no desktop:" << frozen.error().localizedDescription();
    return frozen ? *frozen : QImage();
}

} // namespace

KLCaptureWindowController::~KLCaptureWindowController()
{
    orderOut();
}

QRect KLCaptureWindowController::desktopGeometry() const
{
    QRect united;
    for (const QScreen *screen : QGuiApplication::screens())
        united = united.united(screen->geometry());
    return united;
}

void KLCaptureWindowController::addWindowsForScreens(const QList<QScreen *> &screens)
{
    // Grabbed once and before the new windows are made, then cut up among the screens.
    const QImage frozen = frozenDesktop();
    const QRect desktop = desktopGeometry();
    for (QScreen *screen : screens) {
        const QRect frame = screen->geometry();
        QImage part;
        if (!frozen.isNull()) {
            const qreal scale = frozen.devicePixelRatio();
            // Moves the screen's frame to the desktop's own origin, then scales to the picture's
            // pixels. With the desktop starting at (-1920, 0), a 1920×1080 screen at (0, 0) and
            // scale 2, the part is 3840×2160 at (3840, 0).
            part = frozen.copy(QRectF(QRectF(frame.translated(-desktop.topLeft())).topLeft() * scale,
                                      QSizeF(frame.size()) * scale)
                                   .toRect());
        }
        mScreenWindowList[screen] = std::make_unique<KLCaptureWindow>(*this, *screen, part);
    }
}

void KLCaptureWindowController::loadViewForScreen(const QList<QScreen *> &screens)
{
    addWindowsForScreens(screens);
    // The primary screen may not be among those given; then the first window in the list becomes
    // active, or none when the list is empty.
    const auto primary = mScreenWindowList.find(QGuiApplication::primaryScreen());
    mActiveCaptureWindow = primary != mScreenWindowList.end() ? primary->second.get()
        : mScreenWindowList.empty()                           ? nullptr
                                                              : mScreenWindowList.begin()->second.get();
}

// The window is filed under the primary screen whatever its frame, so windowAtPoint() finds it by
// that screen's geometry and not by the frame.
void KLCaptureWindowController::loadViewWithFrame(const QRect &frame)
{
    auto window = std::make_unique<KLCaptureWindow>(*this, frame);
    mActiveCaptureWindow = window.get();
    mScreenWindowList[QGuiApplication::primaryScreen()] = std::move(window);
}

// Follows a change of displays without rebuilding the overlays that stay, which keep their state.
// Windows of screens no longer listed go, and new screens get windows set up like the rest. The
// old screen pointers are only compared, not followed, as their screens may be gone.
void KLCaptureWindowController::reloadViewForScreen(const QList<QScreen *> &screens)
{
    for (auto it = mScreenWindowList.begin(); it != mScreenWindowList.end();) {
        if (screens.contains(it->first)) {
            ++it;
            continue;
        }
        // Cleared before the erase destroys the window, which would leave the pointer dangling;
        // the end of the method picks another.
        if (mActiveCaptureWindow == it->second.get())
            mActiveCaptureWindow = nullptr;
        it = mScreenWindowList.erase(it);
    }
    QList<QScreen *> added;
    for (QScreen *screen : screens) {
        if (!mScreenWindowList.count(screen))
            added.append(screen);
    }
    // Taken while the list holds only windows that were kept; once the new ones are in, the first
    // entry could be one not yet shown or coloured.
    const bool shown = !mScreenWindowList.empty() && mScreenWindowList.begin()->second->isVisible();
    const QColor colour = mScreenWindowList.empty() ? QColor() : mScreenWindowList.begin()->second->backgroundColor();
    addWindowsForScreens(added);
    for (QScreen *screen : added) {
        KLCaptureWindow &window = *mScreenWindowList[screen];
        if (colour.isValid())
            window.setBackgroundColor(colour);
        window.setIgnoresMouseEvents(mDisableMouseEvents);
        window.setAcceptsMouseMovedEvents(deliversMouseMoved());
        if (shown)
            window.show();
    }
    if (!mActiveCaptureWindow && !mScreenWindowList.empty())
        mActiveCaptureWindow = mScreenWindowList.begin()->second.get();
}

// All windows are shown first, so that the active one is raised and given the keyboard last.
void KLCaptureWindowController::makeKeyAndOrderFront()
{
    for (const auto &[screen, window] : mScreenWindowList)
        window->show();
    if (mActiveCaptureWindow)
        mActiveCaptureWindow->makeKeyWindow();
}

// Destroys the windows rather than hiding them. To show overlays again, one of the load methods
// must run first.
void KLCaptureWindowController::orderOut()
{
    mScreenWindowList.clear();
    mActiveCaptureWindow = nullptr;
}

bool KLCaptureWindowController::isVisible() const
{
    return mActiveCaptureWindow && mActiveCaptureWindow->isVisible();
}

void KLCaptureWindowController::setBackgroundColor(const QColor &colour)
{
    for (const auto &[screen, window] : mScreenWindowList)
        window->setBackgroundColor(colour);
}

QColor KLCaptureWindowController::backgroundColor() const
{
    return mActiveCaptureWindow ? mActiveCaptureWindow->backgroundColor() : QColor();
}

QList<KLCaptureWindow *> KLCaptureWindowController::selectionWindowList() const
{
    QList<KLCaptureWindow *> windows;
    for (const auto &[screen, window] : mScreenWindowList)
        windows.append(window.get());
    return windows;
}

QList<quint32> KLCaptureWindowController::selectionWindowNumberList() const
{
    QList<quint32> numbers;
    for (const auto &[screen, window] : mScreenWindowList)
        numbers.append(quint32(window->winId()));
    return numbers;
}

// Goes by the geometry of the screens, in global coordinates. A point in a gap between displays of
// different size gives null.
KLCaptureWindow *KLCaptureWindowController::windowAtPoint(const QPoint &global) const
{
    for (const auto &[screen, window] : mScreenWindowList) {
        if (screen->geometry().contains(global))
            return window.get();
    }
    return nullptr;
}

void KLCaptureWindowController::invalidate()
{
    for (const auto &[screen, window] : mScreenWindowList)
        window->update();
}

void KLCaptureWindowController::disableMouseEvents()
{
    // The flags are remembered as well as applied, because reloadViewForScreen() sets up new
    // windows from them.
    mDisableMouseEvents = true;
    mEnableOnlyMouseMoveEvents = false;
    for (const auto &[screen, window] : mScreenWindowList) {
        window->setAcceptsMouseMovedEvents(false);
        window->setIgnoresMouseEvents(true);
    }
}

void KLCaptureWindowController::disableKeyEvents()
{
    mDisableKeyEvents = true;
}

void KLCaptureWindowController::disableMouseMovedEvents()
{
    mDisableMouseMovedEvents = true;
    mEnableOnlyMouseMoveEvents = false;
    for (const auto &[screen, window] : mScreenWindowList)
        window->setAcceptsMouseMovedEvents(false);
}

void KLCaptureWindowController::enableMouseMovedEvents()
{
    mDisableMouseMovedEvents = false;
    for (const auto &[screen, window] : mScreenWindowList)
        window->setAcceptsMouseMovedEvents(true);
}

void KLCaptureWindowController::enableOnlyMouseMoveEvents()
{
    // Has to come first, as it clears the flag set next. Afterwards deliversMouseMoved() is true
    // again while presses, releases, drags and the wheel stay blocked by mDisableMouseEvents.
    disableMouseEvents();
    mEnableOnlyMouseMoveEvents = true;
    for (const auto &[screen, window] : mScreenWindowList)
        window->setAcceptsMouseMovedEvents(true);
}

bool KLCaptureWindowController::deliversMouseMoved() const
{
    return (!mDisableMouseEvents && !mDisableMouseMovedEvents) || mEnableOnlyMouseMoveEvents;
}

void KLCaptureWindowController::mouseMoved(const QPoint &global)
{
    KLCaptureWindow *under = windowAtPoint(global);
    // Leaves the active window alone in a gap between displays, and avoids taking the keyboard
    // again at every movement within one window.
    if (!under || under == mActiveCaptureWindow)
        return;
    if (mActiveCaptureWindow) {
        mActiveCaptureWindow->update();
        mActiveCaptureWindow->setAcceptsMouseMovedEvents(false);
    }
    mActiveCaptureWindow = under;
    under->setAcceptsMouseMovedEvents(true);
    under->makeKeyWindow();
}

void KLCaptureWindowController::windowDidGetMouseEvent(KLCaptureWindow &, QMouseEvent *event)
{
    // A movement with no button held is dealt with before the disable check, so the active window
    // follows the pointer even when the delegate is not to hear of it.
    if (event->type() == QEvent::MouseMove && event->buttons() == Qt::NoButton) {
        mouseMoved(event->globalPosition().toPoint());
        if (mDelegate && deliversMouseMoved())
            mDelegate->mouseMoved(event);
        return;
    }
    if (!mDelegate || mDisableMouseEvents)
        return;
    // Every button but the right one takes the left button's path. For a movement button() is
    // NoButton, so a drag ends in the default case whichever button is held.
    const bool right = event->button() == Qt::RightButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A second quick press comes as a double click instead of a press; treated as a press, it
    // keeps each release paired with a mouseDown().
    case QEvent::MouseButtonDblClick:
        right ? mDelegate->rightMouseDown(event) : mDelegate->mouseDown(event);
        break;
    case QEvent::MouseButtonRelease:
        right ? mDelegate->rightMouseUp(event) : mDelegate->mouseUp(event);
        break;
    default:
        mDelegate->mouseDragged(event);
        break;
    }
}

void KLCaptureWindowController::windowDidGetWheelEvent(QWheelEvent *event)
{
    if (mDelegate && !mDisableMouseEvents)
        mDelegate->scrollWheel(event);
}

void KLCaptureWindowController::windowDidGetKeyEvent(QKeyEvent *event)
{
    if (!mDelegate || mDisableKeyEvents)
        return;
    // A modifier goes to flagsChanged() on press and release alike, so the delegate must tell the
    // two apart by the event's type.
    const bool modifierKey = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control
        || event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta;
    if (modifierKey)
        mDelegate->flagsChanged(event);
    else if (event->type() == QEvent::KeyPress)
        mDelegate->keyDown(event);
    else
        mDelegate->keyUp(event);
}

void KLCaptureWindowController::drawWindow(KLCaptureWindow &window, QPainter &painter, const QRect &dirty)
{
    if (!mDelegate)
        return;
    // Overlay coordinates run upwards from the bottom-left corner of the desktop.
    const QTransform toWindow = KLOverlayMapping::overlayToWindow(window.geometry(), desktopGeometry());
    painter.save();
    // Combined with the transform already set, not put in its place: KLCaptureWindow has moved the
    // painter to the part being repainted, and losing that would shift the drawing.
    painter.setTransform(toWindow, true);
    // The dirty part is mapped back the other way. On a lone 1920×1080 display, the window's top
    // 100 rows are y from 980 to 1080 for the delegate.
    mDelegate->drawObjects(painter, toWindow.inverted().mapRect(QRectF(dirty)));
    painter.restore();
}
