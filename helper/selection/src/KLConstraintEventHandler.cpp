/*
 * Keeps a drag within a boundary that the datasource may set. Drags and releases go to the base
 * class first and then to hold(), which works out where an outside pointer has to stop, stores
 * that point in mHeldPoint and tries to move the pointer there. heldEvent() puts the stored point
 * into a copy of an event, so it has to be called after hold() has seen that same event.
 */
#include "helper/selection/KLConstraintEventHandler.h"

#include "shared/interaction/KLToolsSessionView.h"

#include "platform/capture/GlobalInput.h"
#include "platform/graphics/Geometry.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcConstraint, "pixmosa.helper.selection")

// The points that name pixels of the boundary (see the class comment).
struct Inside
{
    qreal minX, maxX, minY, maxY;

    // A boundary at (0, 0) of 100 by 50 allows x from 0 to 99 and y from 1 to 50. clamped() relies
    // on a boundary at least 1 wide and high, as std::clamp needs a low end that is not above the
    // high one.
    explicit Inside(const QRectF &boundary)
        : minX(platform::geom::minX(boundary)), maxX(platform::geom::maxX(boundary) - 1), minY(platform::geom::minY(boundary) + 1), maxY(platform::geom::maxY(boundary))
    {
    }
    bool contains(const QPointF &p) const { return p.x() >= minX && p.x() <= maxX && p.y() >= minY && p.y() <= maxY; }
    QPointF clamped(const QPointF &p) const { return { std::clamp(p.x(), minX, maxX), std::clamp(p.y(), minY, maxY) }; }
};

// The largest share t of the way from `from` to `to` that stays inside,
// for a `from` inside: each coordinate bounds it once.
qreal shareInside(const QPointF &from, const QPointF &to, const Inside &inside)
{
    // From (10, 10) to (110, 30) with maxX 99 and maxY 50, x allows 89 / 100 and y allows 40 / 20,
    // so t is 0.89 and the path ends at (99, 27.8).
    qreal t = 1.0;
    const auto bound = [&t](qreal start, qreal delta, qreal low, qreal high) {
        // A coordinate that does not change sets no bound, which also avoids a division by zero.
        if (delta > 0)
            t = std::min(t, (high - start) / delta);
        else if (delta < 0)
            t = std::min(t, (low - start) / delta);
    };
    bound(from.x(), to.x() - from.x(), inside.minX, inside.maxX);
    bound(from.y(), to.y() - from.y(), inside.minY, inside.maxY);
    return std::max(t, 0.0);
}

} // namespace

QPointF KLConstraintEventHandler::heldPoint(const QPointF &from, const QPointF &to, const QRectF &boundary)
{
    const Inside inside(boundary);
    if (inside.contains(to))
        return to;
    // A start outside has no stretch of path to follow, so each coordinate is clamped by itself.
    if (!inside.contains(from))
        return inside.clamped(to);
    const qreal t = shareInside(from, to, inside);
    // A start on the edge with a move outwards leaves no share of the way. Clamping lets the point
    // slide along the edge: with maxX 99, going from (99, 10) to (120, 30) gives (99, 30) and not
    // a standstill.
    if (t <= 0)
        return inside.clamped(to);
    // Computed exactly, then kept to the inside against rounding.
    return inside.clamped(from + (to - from) * t);
}

std::optional<QRectF> KLConstraintEventHandler::boundary() const
{
    const auto source = datasourceAs<KLConstraintEventHandlerDatasource>();
    if (!source)
        return std::nullopt;
    const QVariantMap constraints = source->annotationConstraints();
    // The boundary counts once a shape is pending or present; before that the pointer moves
    // freely.
    if (!constraints.contains(kBoundaryConstraintKey) || (!source->pendingObject() && source->annotations().isEmpty()))
        return std::nullopt;
    return constraints.value(kBoundaryConstraintKey).toRectF();
}

void KLConstraintEventHandler::mouseDragged(const platform::Event &event)
{
    KLBaseEventHandler::mouseDragged(event);
    hold(event);
}

void KLConstraintEventHandler::mouseUp(const platform::Event &event)
{
    KLBaseEventHandler::mouseUp(event);
    hold(event);
}

void KLConstraintEventHandler::hold(const platform::Event &event)
{
    // Cleared first, so an event back inside the boundary leaves heldEvent() handing events on
    // unchanged.
    mHeldPoint.reset();
    const std::optional<QRectF> rect = boundary();
    const QPointF to = locationInSourceView(event);
    if (!rect || Inside(*rect).contains(to))
        return;
    mHeldPoint = heldPoint(mMouseDownPoint, to, *rect);
    const KLToolsSessionView *view = handlerSourceView();
    if (!view)
        return;
    // The held point is kept even if the pointer cannot be moved, so the shape still stops at the
    // boundary.
    const platform::Error error = mInput.warpPointer(view->convertPointToScreen(view->convertPointToWindow(*mHeldPoint)));
    if (!error.isNull())
        qCDebug(lcConstraint).noquote() << "the pointer stays where it is; the shape stops:" << error.localizedDescription();
}

platform::Event KLConstraintEventHandler::heldEvent(const platform::Event &event) const
{
    if (!mHeldPoint)
        return event;
    const KLToolsSessionView *view = handlerSourceView();
    // mHeldPoint is in the view's coordinates, while an event carries a window location.
    const QPointF location = view ? view->convertPointToWindow(*mHeldPoint) : *mHeldPoint;
    return platform::Event::mouseEvent(event.type(), location, event.modifierFlags(), event.timestamp(), event.window(),
                                       event.clickCount(), event.pressure());
}
