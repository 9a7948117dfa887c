/*
 * Gives a view its default event handling: events are passed on, except presses that open a
 * context menu. deliver runs a handler and translates the outcome for Qt, which offers an
 * unaccepted mouse or key event to the parent widget.
 */
#include "platform/ui/ResponderEvents.h"

#include "platform/ui/View.h"

#include <QPointer>

namespace platform {

namespace {

// Opens the view's context menu for the event; false when it has none.
bool popUpContextMenuFor(View &view, const Event &event)
{
    QMenu *contextMenu = view.menuForEvent(event);
    if (!contextMenu)
        return false;
    view.popUpContextMenu(contextMenu, event);
    return true;
}

} // namespace

void ResponderEvents::deliver(QEvent &qtEvent, const std::function<void()> &handler)
{
    // Deliveries can nest, for example when a handler opens a menu or dialog. The outer flag is
    // saved and put back, so that an inner event does not decide the outer one's fate.
    const bool outer = mPassedOn;
    mPassedOn = false;
    // The handler may close what holds the view, and the view with it.
    const QPointer<View> alive(&mView);
    handler();
    // Once the view is gone this object may be gone too, so no member is touched from here on.
    // Accepting the event keeps Qt from offering it to the parent.
    if (!alive) {
        qtEvent.accept();
        return;
    }
    const bool passedOn = mPassedOn;
    mPassedOn = outer;
    qtEvent.setAccepted(!passedOn);
}

void ResponderEvents::mouseDown(const Event &event)
{
    // A context click without a menu is passed on like an ordinary press.
    if (event.isContextClick() && popUpContextMenuFor(mView, event))
        return;
    passOn();
}

void ResponderEvents::rightMouseDown(const Event &event)
{
    // The right button needs no context click test: it asks for the menu every time.
    if (!popUpContextMenuFor(mView, event))
        passOn();
}

void ResponderEvents::mouseUp(const Event &)
{
    passOn();
}

void ResponderEvents::mouseDragged(const Event &)
{
    passOn();
}

void ResponderEvents::mouseMoved(const Event &)
{
    passOn();
}

void ResponderEvents::rightMouseUp(const Event &)
{
    passOn();
}

void ResponderEvents::rightMouseDragged(const Event &)
{
    passOn();
}

void ResponderEvents::otherMouseDown(const Event &)
{
    passOn();
}

void ResponderEvents::otherMouseUp(const Event &)
{
    passOn();
}

void ResponderEvents::otherMouseDragged(const Event &)
{
    passOn();
}

void ResponderEvents::mouseEntered(const Event &)
{
    passOn();
}

void ResponderEvents::mouseExited(const Event &)
{
    passOn();
}

void ResponderEvents::keyDown(const Event &)
{
    passOn();
}

void ResponderEvents::keyUp(const Event &)
{
    passOn();
}

void ResponderEvents::flagsChanged(const Event &)
{
    passOn();
}

void ResponderEvents::scrollWheel(const Event &)
{
    passOn();
}

void ResponderEvents::magnifyWithEvent(const Event &)
{
    passOn();
}

} // namespace platform
