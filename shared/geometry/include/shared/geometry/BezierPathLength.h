#pragma once

#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/BezierPath.h"

// Measuring and cutting paths by arc length, and arrow heads built from a
// path's own first stretch.
//
// Every operation measures elements the same way: a line or a close by the
// single-precision line length from the current point, a curve with
// lengthOfBezier() to the maximum error in force. So trimming a path to its
// own length keeps every element whole. Resulting paths are new and carry the
// default attributes.

// The error allowed, in path units, where an operation takes none.
inline constexpr qreal kDefaultMaximumError = 0.1;
// The smallest error lengthOfBezier() works to, a millionth of a point:
// smaller, zero, negative or NaN errors are raised to it.
inline constexpr qreal kMinimumMaximumError = 1e-6;

// The arc length of the cubic: the mean of its control polygon and its chord
// once they differ by no more than `maximumError`, otherwise the sum of its
// two halves, each measured to the same error. Halving stops after 20 levels
// (pieces of 2^-20 of the curve), so any input ends.
qreal lengthOfBezier(const CubicSegment &bezier, qreal maximumError);
// Splits the cubic at t into [P0, Q0, R0, S] and [S, R1, Q2, P3].
void subdivideBezierAtT(const CubicSegment &bezier, CubicSegment &left, CubicSegment &right, qreal t);
// Splits the cubic where the arc length from its start equals `length`, by
// bisection on t (each step measuring the left half to half the error) until
// the length is met within `maximumError` or t no longer changes; answers the
// final t.
qreal subdivideBezierAtLength(
    const CubicSegment &bezier, CubicSegment &left, CubicSegment &right, qreal length, qreal maximumError);

namespace geometry {

qreal length(const platform::BezierPath &path);
// The sum of the element lengths; 0 for a path without elements.
qreal lengthWithMaximumError(const platform::BezierPath &path, qreal maximumError);

// The part of the path from its start to `length`. When the cut falls inside
// a line or curve, the result ends with a move to the path's first point
// (drawing is not affected); inside a closing segment it ends with a line.
platform::BezierPath bezierPathByTrimmingToLength(const platform::BezierPath &path, qreal length);
platform::BezierPath bezierPathByTrimmingToLength(const platform::BezierPath &path, qreal length, qreal maximumError);
// The part of the path from `length` to its end. A length of 0 or less keeps
// the whole path.
platform::BezierPath bezierPathByTrimmingFromLength(const platform::BezierPath &path, qreal length);
platform::BezierPath bezierPathByTrimmingFromLength(const platform::BezierPath &path, qreal length, qreal maximumError);
// The path without its first and last `length`, running backwards: from the
// point at (total − length) back to the point at `length`.
platform::BezierPath bezierPathByTrimmingFromBothEnds(const platform::BezierPath &path, qreal length);
platform::BezierPath bezierPathByTrimmingFromBothEnds(
    const platform::BezierPath &path, qreal length, qreal maximumError);
// The path with a gap of `length` cut out of its middle: the part up to
// (total − length) / 2 followed by the part from (total + length) / 2.
platform::BezierPath bezierPathByTrimmingFromCentre(const platform::BezierPath &path, qreal length);
platform::BezierPath bezierPathByTrimmingFromCentre(const platform::BezierPath &path, qreal length, qreal maximumError);

// The point of element 0 (a curve's end point); (0, 0) for an empty path.
QPointF firstPoint(const platform::BezierPath &path);
// The point of the last element (a curve's end point, a close's sub-path
// start); (0, 0) for an empty path.
QPointF lastPoint(const platform::BezierPath &path);

// The point at arc length `length` and, in `slope` when given, the direction
// angle of the path there (radians). At a length of 0 or less: the first
// point and the direction towards the first point of element 1 (a curve's
// first control point). A path of fewer than two elements answers (0, 0) and
// leaves `slope` alone.
QPointF pointOnPathAtLength(const platform::BezierPath &path, qreal length, qreal *slope = nullptr);
// The direction from the first point to the first point of element 1 (a
// curve's first control point); 0 for fewer than two elements.
qreal slopeStartingPath(const platform::BezierPath &path);

// An arrow head at the path's start: the path's first `length` of arc,
// turned by +angle and −angle degrees about the first point and joined at it,
// so the sides follow the path's own first stretch (a curved path gives
// curved sides). The shape runs from the far end of one side through the tip
// to the far end of the other; `closingPath` appends a close.
platform::BezierPath bezierPathWithArrowHeadForStartOfLength(
    const platform::BezierPath &path, qreal length, qreal angle, bool closingPath);
// The same at the path's end (the head of the reversed path).
platform::BezierPath bezierPathWithArrowHeadForEndOfLength(
    const platform::BezierPath &path, qreal length, qreal angle, bool closingPath);

// Appends every element of `path` to `receiver` except element 0 when it is
// a move, so the first segment continues from the receiver's current point.
void appendBezierPathRemovingInitialMoveToPoint(platform::BezierPath &receiver, const platform::BezierPath &path);

} // namespace geometry
