#pragma once

#include <functional>

class QEvent;

namespace platform {

class Event;
class View;

// The event methods of a view. Each passes its event on to the widget
// around the view unless a subclass handles it; a subclass that wants the
// default for some events calls the base method. A right click, or a left
// click with Control held, opens the view's menuForEvent() menu instead. A
// part of View; main thread only.
class ResponderEvents
{
public:
    virtual void mouseDown(const Event &event);
    virtual void mouseUp(const Event &event);
    virtual void mouseDragged(const Event &event);
    virtual void mouseMoved(const Event &event);
    virtual void rightMouseDown(const Event &event);
    virtual void rightMouseUp(const Event &event);
    virtual void rightMouseDragged(const Event &event);
    virtual void otherMouseDown(const Event &event);
    virtual void otherMouseUp(const Event &event);
    virtual void otherMouseDragged(const Event &event);
    virtual void mouseEntered(const Event &event);
    virtual void mouseExited(const Event &event);
    virtual void keyDown(const Event &event);
    virtual void keyUp(const Event &event);
    virtual void flagsChanged(const Event &event);
    virtual void scrollWheel(const Event &event);
    virtual void magnifyWithEvent(const Event &event);

protected:
    explicit ResponderEvents(View &view) : mView(view) {}
    ~ResponderEvents() = default;

    // Runs `handler`, which calls the event methods for `qtEvent`; the Qt
    // event is accepted unless they passed it on.
    void deliver(QEvent &qtEvent, const std::function<void()> &handler);

private:
    void passOn() { mPassedOn = true; }

    View &mView;
    bool mPassedOn = false;
};

} // namespace platform
