/*
 * Turns single reported elements back into path calls and flattens copies of paths.
 */
#include "PathElements.h"

namespace geometry {

using platform::PathElement;

void appendElement(platform::BezierPath &path, PathElement type, const std::array<QPointF, 3> &points)
{
    switch (type) {
    case PathElement::MoveTo:
        path.moveTo(points[0]);
        return;
    case PathElement::LineTo:
        path.lineTo(points[0]);
        return;
    case PathElement::CurveTo:
        // The end point comes first in curveTo() but last in the element, so the order has to
        // change here.
        path.curveTo(points[2], points[0], points[1]);
        return;
    case PathElement::ClosePath:
        path.closePath();
        return;
    }
}

platform::BezierPath flattenedAt(const platform::BezierPath &path, qreal flatness)
{
    // Flatness is a property of the path, so it is set on a copy to leave the caller's value
    // alone.
    platform::BezierPath copy = path;
    copy.setFlatness(flatness);
    return copy.bezierPathByFlatteningPath();
}

} // namespace geometry
