#pragma once

#include <QCursor>
#include <QPointF>
#include <QRectF>

class KLTextbox;
class QObject;

namespace platform {
class Event;
}

// The editing view as its session and the session's handlers see it. The
// image editor's view, the video editor's and the tests' views implement it.
//
// Points are in one of three spaces: the window's (where events happen, y
// up from the bottom-left corner of the window's content), the view's own,
// and the document's (translatePointToDocument()). A session hands its
// handlers events whose window location stands for the document point, so
// that a handler converting an event's location into the view obtains the
// document point.
class KLToolsSessionView
{
public:
    virtual ~KLToolsSessionView() = default;

    virtual QPointF translatePointToDocument(const QPointF &viewPoint) const = 0;
    // The view's point of a document point (the other way).
    virtual QPointF translatePointFromDocument(const QPointF &documentPoint) const = 0;
    virtual QPointF convertPointFromWindow(const QPointF &windowPoint) const = 0;
    virtual QPointF convertPointToWindow(const QPointF &viewPoint) const = 0;
    // In the global y-up screen coordinates.
    virtual QPointF convertPointToScreen(const QPointF &windowPoint) const = 0;
    // The part of the view on screen, in the view's coordinates.
    virtual QRectF visibleRect() const = 0;

    // The window events of this view carry, and where the pointer is now in
    // it: for the events a session makes itself.
    virtual QObject *eventWindow() const = 0;
    virtual QPointF mouseLocationInWindow() const = 0;
    // Takes a mouse-moved event as if the pointer had moved (the view hands
    // it to its session like any other).
    virtual void mouseMoved(const platform::Event &event) = 0;

    // Cursor rectangles: the view asks its session for them again after
    // invalidateCursorRects(), and the session adds them.
    virtual void addCursorRect(const QRectF &rect, const QCursor &cursor) = 0;
    virtual void invalidateCursorRects() = 0;

    virtual void setNeedsDisplayInRect(const QRectF &rect) = 0;
    virtual void setNeedsDisplay(bool flag) = 0;

    // In-place text editing. The view's one text box placed over the
    // rectangle (document coordinates), shown and focused; null for a view
    // that edits no text in place.
    virtual KLTextbox *getTextBoxWithRect(const QRectF &) { return nullptr; }
    // Ends the editing when the box is shown: takes the box away, gives its
    // string to its data source and tells its delegate (finishEditing()).
    // Nothing when no box is shown.
    virtual void finishEditing() {}
};
