#pragma once

#include "platform/ui/Cursor.h"
#include "platform/ui/TrackingArea.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace platform {

class Event;
class View;

// What a view does as the pointer moves over it: its tracking areas report
// the pointer entering and leaving them (the view's mouseEntered() and
// mouseExited()), and its cursor rects set the cursor while the pointer is
// inside them. A part of View; main thread only.
class PointerTracking
{
public:
    // Answers the area's number.
    int addTrackingArea(const TrackingArea &area);
    void removeTrackingArea(int number);
    QList<TrackingArea> trackingAreas() const;
    // Called when the view's size changes, to rebuild areas that depend on it.
    virtual void updateTrackingAreas() {}

    // Builds the cursor rects (addCursorRect()) when they are next applied
    // after the view changed size, was shown or invalidated them.
    virtual void resetCursorRects() {}
    // Only from resetCursorRects().
    void addCursorRect(const QRectF &rect, const Cursor &cursor);
    void discardCursorRects();
    // Builds the cursor rects again now and applies them under the pointer.
    void invalidateCursorRects();

protected:
    explicit PointerTracking(View &view) : mView(view) {}
    ~PointerTracking() = default;

    // The pointer is at `viewPoint` in the view's coordinates, or off the
    // view, as `event` (a mouse event) tells.
    void followPointer(const std::optional<QPointF> &viewPoint, const Event &event);
    // The pointer is at `qtPosition` of the widget, over it or not.
    void followPointerAt(const QPointF &qtPosition, bool over);
    // Follows the pointer where it is now.
    void refreshPointer();
    // The cursor rects are built again before they are next applied.
    void markCursorRectsStale() { mCursorRectsValid = false; }

private:
    struct CursorRect
    {
        QRectF rect;
        Cursor cursor;
    };
    struct TrackedArea
    {
        TrackingArea area;
        bool inside = false;
    };

    void updateTracking(const std::optional<QPointF> &viewPoint, const Event &event);
    void applyCursorRects(const std::optional<QPointF> &viewPoint);

    View &mView;
    std::vector<TrackedArea> mTrackingAreas;
    int mNextTrackingNumber = 1;
    std::vector<CursorRect> mCursorRects;
    bool mCursorRectsValid = false;
    std::optional<Cursor> mAppliedCursor;
};

} // namespace platform
