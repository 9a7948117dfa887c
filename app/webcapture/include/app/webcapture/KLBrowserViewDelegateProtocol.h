#pragma once

#include <QRectF>

namespace platform {
class Event;
}

// What the overlay over the web page hands its delegate (the capture
// controller): the mouse and key events over the page, and the drawing of
// the visible part of the page (page coordinates) with the page-to-view
// transform in place. Every method is optional.
class KLBrowserViewDelegateProtocol
{
public:
    virtual ~KLBrowserViewDelegateProtocol() = default;

    virtual void resetCursorRects() {}
    virtual void mouseDown(const platform::Event &) {}
    virtual void mouseDragged(const platform::Event &) {}
    virtual void mouseUp(const platform::Event &) {}
    virtual void mouseMoved(const platform::Event &) {}
    virtual void mouseEntered(const platform::Event &) {}
    virtual void mouseExited(const platform::Event &) {}
    virtual void keyDown(const platform::Event &) {}
    virtual void keyUp(const platform::Event &) {}
    virtual void drawObjects(const QRectF &) {}
};
