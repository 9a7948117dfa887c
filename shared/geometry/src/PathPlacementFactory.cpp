/*
 * Gives the do-nothing answers: an invalid QVariant for placements and false for moves.
 */
#include "shared/geometry/PathPlacementFactory.h"

QVariant PathPlacementFactory::placeObjectAtPoint(
    const QPointF &, const platform::BezierPath &, qreal, qreal, const QVariant &)
{
    return {};
}

QVariant PathPlacementFactory::placeLinkFromPoint(
    const QPointF &, const QPointF &, const platform::BezierPath &, int, const QVariant &)
{
    return {};
}

// False tells a PathMotion to stop, so a target that keeps this answer ends its motion at the
// first tick.
bool PathPlacementFactory::moveObjectTo(const QPointF &, qreal, qreal, const QVariant &)
{
    return false;
}
