#pragma once

#include <QRectF>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;

// What the capture overlays hand on: the pointer and keys over them, and the
// drawing of their selection views. Every callback may be ignored; points of
// the events are those of the overlay that got them. Main thread only.
class KLCaptureWindowDelegate
{
public:
    virtual ~KLCaptureWindowDelegate() = default;

    virtual void mouseDown(QMouseEvent *) {}
    virtual void mouseUp(QMouseEvent *) {}
    virtual void mouseMoved(QMouseEvent *) {}
    virtual void mouseDragged(QMouseEvent *) {}
    virtual void rightMouseDown(QMouseEvent *) {}
    virtual void rightMouseUp(QMouseEvent *) {}
    virtual void scrollWheel(QWheelEvent *) {}
    virtual void keyDown(QKeyEvent *) {}
    virtual void keyUp(QKeyEvent *) {}
    virtual void flagsChanged(QKeyEvent *) {}
    // Draws into a selection view; rect is the part to draw, in the overlay
    // coordinates of the whole desktop (see DisplayGeometry).
    virtual void drawObjects(QPainter &, const QRectF &) {}
};
