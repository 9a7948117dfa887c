#pragma once

#include "platform/graphics/BezierPath.h"

#include <QRectF>

// Closed outlines of the shape annotations inside a rectangle. The shape
// creator builds them in the unit square centred on the origin and the shape
// annotation scales, turns and moves them into place. A point (fx, fy) below
// is (x + fx·w, y + fy·h) of the rectangle: fx = 0 is its left edge, fy = 0
// the edge with the smaller y. Results carry the default attributes.
namespace geometry {

// (0, 0), (0.25, 1), (1, 1), (0.75, 0), closed.
platform::BezierPath bezierPathWithParallelogramInRect(const QRectF &rect);
// (0.5, 0), (1, 0.5), (0.5, 1), (0, 0.5), closed.
platform::BezierPath bezierPathWithDiamondInRect(const QRectF &rect);
// A five-pointed star of outer radius min(|w|, |h|) / 2 and inner radius
// 2/5 of that about the rectangle's centre, its first point towards +x,
// then the whole path turned by 55° about the coordinate origin (not the
// centre: the two agree only for a rectangle centred on the origin).
platform::BezierPath bezierPathWithStarInRect(const QRectF &rect);
// Polygons of 3 to 10 sides laid on a grid of quarters and eighths of the
// rectangle (filling it edge to edge; not regular), with an explicit line
// back to the first vertex before the close; an empty path for other counts.
platform::BezierPath bezierPathWithPolygonInRect(const QRectF &rect, int sides);
// The oval for a square, otherwise a capsule: a rectangle whose shorter
// sides are semicircles.
platform::BezierPath bezierPathWithRoundedRectInRect(const QRectF &rect);
// A rectangle with quarter-circle corners of `radius` (at most half the
// shorter side), running clockwise from its left side; a radius of 0 gives
// sharp corners.
platform::BezierPath bezierPathWithRoundedRect(const QRectF &rect, qreal radius);

} // namespace geometry
