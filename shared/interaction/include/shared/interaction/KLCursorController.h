#pragma once

#include <QCursor>
#include <QPointF>
#include <QRectF>

#include <optional>

class KLCursorControllerOwner;

namespace platform {
class Event;
}

// The cursor of an editing session. Handlers never set the cursor
// themselves: they tell the controller which cursor belongs to which
// rectangle, and the controller asks the view to rebuild its cursor
// rectangles when that changes something; the session then installs the
// current cursor over the view's visible area. No cursor is allowed: the
// session then installs none.
//
// The session that owns the controller outlives it. Main thread only.
class KLCursorController
{
public:
    explicit KLCursorController(KLCursorControllerOwner *owner = nullptr);

    KLCursorControllerOwner *owner() const { return mOwner; }
    void setOwner(KLCursorControllerOwner *owner) { mOwner = owner; }
    std::optional<QCursor> currentCursor() const { return mCurrentCursor; }
    // Stores the cursor; nothing is refreshed.
    void setCurrentCursor(const std::optional<QCursor> &cursor) { mCurrentCursor = cursor; }
    QRectF activeCursorRectangle() const { return mCursorRectangle; }
    void setActiveCursorRectangle(const QRectF &rect) { mCursorRectangle = rect; }
    qint32 cursorConfiguration() const { return mCursorConfig; }
    void setCursorConfiguration(qint32 configuration) { mCursorConfig = configuration; }

    // Makes the cursor current for the rectangle (a zero rectangle keeps the
    // active one) and refreshes the cursor rectangles when the cursor or
    // the rectangle changed.
    void setCurrentCursor(const std::optional<QCursor> &cursor, const QRectF &rect);
    void updateCursor();
    // Both make the owner's current handler's cursor current.
    void setAsCurrentCursor();
    void setToolCursor();
    void resetCursorToNormalState();
    void switchToCrosshairCursor();
    void switchToTextCursor();
    // The cursor for a point (document coordinates) with one or more
    // annotations selected: the knob cursor over a knob, the open hand over
    // a body, the arrow with Command held (a click then toggles the
    // selection instead of dragging).
    void setResizeCursorAtPoint(const QPointF &point, const platform::Event *event = nullptr);

    // The bundle's "CH" at (7, 30) and "Ibeam" at (7, 8).
    static QCursor crosshairCursor();
    static QCursor textCursor();

private:
    std::optional<QCursor> cursorForPoint(const QPointF &point, bool command) const;

    KLCursorControllerOwner *mOwner = nullptr;
    std::optional<QCursor> mCurrentCursor;
    QRectF mCursorRectangle;
    qint32 mCursorConfig = 0;
};
