/*
 * Follows the pointer over a view, reporting when it enters or leaves tracking areas and applying
 * the cursor of the rect beneath it. followPointer does both in that order, from a position that
 * is empty when the pointer is not over the view. An area remembers whether the pointer was
 * inside, so only changes are reported. Cursor rects are a cache, rebuilt through resetCursorRects
 * once marked invalid.
 */
#include "platform/ui/PointerTracking.h"

#include "MouseInRect.h"
#include "platform/ui/CursorStack.h"
#include "platform/ui/Event.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowGeometry.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace platform {

namespace {

bool isTrackingActive(const QWidget &widget, const TrackingArea &area)
{
    // The key window option wins when both are set; an area with neither is active all the time.
    if (area.options & TrackingArea::ActiveInKeyWindow)
        return widget.isActiveWindow();
    if (area.options & TrackingArea::ActiveInActiveApp)
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    return true;
}

// An event for the pointer at `qtPoint` of `widget`, for tracking.
Event trackingPointerEvent(const QWidget &widget, const QPointF &qtPoint)
{
    return Event::mouseEvent(EventType::MouseMoved, WindowGeometry::windowPointFromWidget(widget, qtPoint),
                             Event::modifierFlagsForQt(QGuiApplication::keyboardModifiers()), 0.0,
                             widget.window(), 0, 0.0);
}

} // namespace

int PointerTracking::addTrackingArea(const TrackingArea &area)
{
    // Starts as outside, so an area added under a resting pointer gets its mouseEntered at the
    // next update. The number replaces whatever the caller had put in the area.
    TrackedArea tracked { area, false };
    tracked.area.number = mNextTrackingNumber++;
    mTrackingAreas.push_back(tracked);
    return tracked.area.number;
}

void PointerTracking::removeTrackingArea(int number)
{
    // An area removed while the pointer is inside gets no mouseExited.
    std::erase_if(mTrackingAreas, [number](const TrackedArea &tracked) { return tracked.area.number == number; });
}

QList<TrackingArea> PointerTracking::trackingAreas() const
{
    QList<TrackingArea> areas;
    for (const TrackedArea &tracked : mTrackingAreas)
        areas.append(tracked.area);
    return areas;
}

void PointerTracking::addCursorRect(const QRectF &rect, const Cursor &cursor)
{
    if (!cursor.isNull())
        mCursorRects.push_back({ rect, cursor });
}

void PointerTracking::discardCursorRects()
{
    mCursorRects.clear();
}

void PointerTracking::invalidateCursorRects()
{
    mCursorRectsValid = false;
    refreshPointer();
}

void PointerTracking::followPointer(const std::optional<QPointF> &viewPoint, const Event &event)
{
    updateTracking(viewPoint, event);
    applyCursorRects(viewPoint);
}

void PointerTracking::followPointerAt(const QPointF &qtPosition, bool over)
{
    followPointer(over ? std::optional(mView.pointFromQt(qtPosition)) : std::nullopt,
                  trackingPointerEvent(mView, qtPosition));
}

void PointerTracking::refreshPointer()
{
    // Reads the global cursor position, so the state can be brought up to date without a mouse
    // event.
    const QPointF position = mView.mapFromGlobal(QCursor::pos());
    followPointerAt(position, mView.rect().contains(position.toPoint()) && mView.isVisible());
}

void PointerTracking::updateTracking(const std::optional<QPointF> &viewPoint, const Event &event)
{
    // Handlers may add and remove areas: go by number.
    std::vector<int> numbers;
    for (const TrackedArea &tracked : mTrackingAreas)
        numbers.push_back(tracked.area.number);
    for (const int number : numbers) {
        // Searched anew each round, as a handler may have moved the vector's elements. An area
        // removed meanwhile is skipped, and one added waits for the next update.
        auto tracked = std::find_if(mTrackingAreas.begin(), mTrackingAreas.end(),
                                    [number](const TrackedArea &t) { return t.area.number == number; });
        if (tracked == mTrackingAreas.end())
            continue;
        const QRectF rect
            = (tracked->area.options & TrackingArea::InVisibleRect) ? mView.visibleRect() : tracked->area.rect;
        // An inactive area counts as outside, so a window that loses activation yields mouseExited
        // at the next update even if the pointer rests.
        const bool inside = viewPoint && isTrackingActive(mView, tracked->area)
            && detail::mouseInRect(*viewPoint, rect, mView.isFlipped());
        if (inside == tracked->inside)
            continue;
        // Stored before the handler runs: afterwards the iterator may be invalid, and a nested
        // update must not report the same change again.
        tracked->inside = inside;
        if (inside)
            mView.mouseEntered(event.trackingEvent(EventType::MouseEntered, number));
        else
            mView.mouseExited(event.trackingEvent(EventType::MouseExited, number));
    }
}

void PointerTracking::applyCursorRects(const std::optional<QPointF> &viewPoint)
{
    if (!mCursorRectsValid) {
        mCursorRects.clear();
        // Set before the call, so a pointer refresh made while rects are being added does not
        // start another rebuild.
        mCursorRectsValid = true;
        resetCursorRects();
    }
    std::optional<Cursor> wanted;
    if (viewPoint) {
        // Goes backwards, so the rect added last wins where several overlap.
        for (auto rect = mCursorRects.crbegin(); rect != mCursorRects.crend(); ++rect) {
            if (detail::mouseInRect(*viewPoint, rect->rect, mView.isFlipped())) {
                wanted = rect->cursor;
                break;
            }
        }
    }
    // Moves within the same cursor's area leave the view alone and so do not undo a cursor set in
    // another way meanwhile.
    if (wanted == mAppliedCursor)
        return;
    mAppliedCursor = wanted;
    CursorStack::endSetCursor();
    if (wanted)
        mView.setCursor(wanted->qCursor());
    else
        mView.unsetCursor();
}

} // namespace platform
