#pragma once

#include "platform/graphics/BezierPath.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

// Smooth curves through knot points, freehand strokes fitted with a few
// curves, and rectangles rounded corner by corner.
//
// Knot and control-point lists hold points in the stored point form
// ("{x, y}", platform::geom::stringFromPoint); a text without numbers reads
// as (0, 0). Every path answered is new, with the default attributes.

// Fits cubic curves to the first point of every element of `path` (a move
// followed by lines, as a freehand stroke is), within `error` as lib2geom's
// curve fitting measures it: the squared distance of the points from the
// fit. At most 256 curves; a path of two elements or fewer comes back as a
// copy, and a fit that yields no curve as an empty path.
platform::BezierPath curveFitPath(const platform::BezierPath &path, double error);
// The same, run by run: lines are fitted between corners that turn by more
// than `cornerAngle` (radians), and curves, moves and closes are kept. The
// result has the path's winding rule.
platform::BezierPath smartCurveFitPath(const platform::BezierPath &path, double error, double cornerAngle);

namespace geometry {

// A curve through the knots whose first and second derivatives are
// continuous at every knot: a move to the first knot and one curve to each
// later one. When `segments` is 2 or more, each curve that starts or ends
// exactly at `anchor` is sampled in that many equal parameter steps and its
// second sample (the point at 1 / segments) is appended to `segmentPoints`
// (which may be null).
platform::BezierPath bezierPathPassingThroughPoints(
    const QStringList &knots, const QPointF &anchor, QStringList *segmentPoints, int segments);
// Appends the first and the second control point of every curve between
// consecutive knots. Fewer than two knots are logged ("At least two knot
// points required") and append nothing.
void smoothCurveControlPointsFromKnots(
    const QStringList &knots, QStringList &firstControlPoints, QStringList &secondControlPoints);
// Solves the tridiagonal system of the first control points for one
// coordinate: right-hand sides in, solutions out, as many as given. The
// right-hand sides are read in single precision.
QList<double> getFirstControlPoints(const QList<double> &rhs);

// A closed rectangle starting on its left side and running clockwise. The
// bits of `cornerType` round their corners with quarter circles of radius
// min(cornerRadius, half the shorter side); clear bits leave them square:
// 2 (minX, maxY), 4 (maxX, maxY), 16 (maxX, minY), 8 (minX, minY), that is
// top left, top right, bottom right, bottom left when drawn unflipped.
platform::BezierPath bezierPathWithRoundedRect(const QRectF &rect, qreal cornerRadius, int cornerType);

// The corner types of the top corners, the bottom corners and all four.
inline constexpr int kTopCorners = 2 | 4;
inline constexpr int kBottomCorners = 8 | 16;
inline constexpr int kAllCorners = 2 | 4 | 8 | 16;

} // namespace geometry
