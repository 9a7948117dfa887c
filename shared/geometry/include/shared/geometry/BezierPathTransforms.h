#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"

#include <QList>
#include <QPointF>

// Paths derived from a path: scaled, rotated, flipped and inset copies,
// sideways offsets, randomised and roughened outlines, lines cut into
// fragments, zig-zag and wavy paths along a path, the stroked outline, the
// sub-paths, and the transform into the unit square.
//
// Every operation answers a new path and leaves the receiver's elements
// alone. Copies of the receiver (scaled, rotated, flipped, inset, randomised)
// keep its attributes; paths built element by element have the default ones,
// except that zig-zags and waves take the receiver's winding rule. Angles are
// radians; direction angles, sines and cosines are taken in single
// precision.
namespace geometry {

// The centre of the path's bounds.
QPointF centreOfBounds(const platform::BezierPath &path);

// Every point p becomes centre + scale·(p − centre); a scale of exactly 1
// gives a plain copy.
platform::BezierPath scaledPath(const platform::BezierPath &path, qreal scale);
platform::BezierPath scaledPath(const platform::BezierPath &path, qreal scale, const QPointF &centre);
// Turned by the angle about the centre; an angle of exactly 0 gives a plain
// copy.
platform::BezierPath rotatedPath(const platform::BezierPath &path, qreal angle);
platform::BezierPath rotatedPath(const platform::BezierPath &path, qreal angle, const QPointF &centre);
// (x, y) becomes (2·centre.x − x, y).
platform::BezierPath horizontallyFlippedPath(const platform::BezierPath &path);
platform::BezierPath horizontallyFlippedPathAboutPoint(const platform::BezierPath &path, const QPointF &centre);
// (x, y) becomes (x, 2·centre.y − y).
platform::BezierPath verticallyFlippedPath(const platform::BezierPath &path);
platform::BezierPath verticallyFlippedPathAboutPoint(const platform::BezierPath &path, const QPointF &centre);
// Scaled about the centre of its bounds so that the bounds shrink by
// `amount` on every side (grow for a negative amount). An axis along which
// the bounds have no extent keeps its scale of 1.
platform::BezierPath insetPathBy(const platform::BezierPath &path, qreal amount);

// Every point pushed sideways by `offset`, to the left of the direction of
// travel for a positive offset: the direction of the segment that leaves the
// point (for the last point, the one that arrives at it). A straight line
// becomes a parallel one; corners are not mitred. A lone move is pushed
// along +y.
platform::BezierPath paralleloidPathWithOffset(const platform::BezierPath &path, qreal offset);
platform::BezierPath paralleloidPathWithOffset2(const platform::BezierPath &path, qreal offset);
// The same, element i pushed by start + i·(end − start)/(n − 1) of the n
// elements (by index, not by length); a single element by `start`.
platform::BezierPath offsetPathWithStartingOffset(
    const platform::BezierPath &path, qreal startingOffset, qreal endingOffset);
platform::BezierPath offsetPathWithStartingOffset2(
    const platform::BezierPath &path, qreal startingOffset, qreal endingOffset);

// A copy whose line and curve points move at random by at most amount / 2
// along each axis (moves stay); an amount of exactly 0 stands for 1/24 of
// the smaller side of the control-point bounds.
platform::BezierPath bezierPathByRandomisingPoints(const platform::BezierPath &path, qreal amount);
// The stroked outline cut into lines half the receiver's line width long,
// flattened and randomised by `amount`; the outline itself for an amount of
// 0 or less. The result carries the flatness it was flattened with; no other
// path's is touched.
platform::BezierPath bezierPathWithRoughenedStrokeOutline(const platform::BezierPath &path, qreal amount);
// Lines cut into lines `fragmentLength` long, from their start; the rest of a
// line shorter than a fragment is left out (the next element continues from
// the last fragment). Curves, moves and closes stay. A fragment length of 0
// or less (or not a number) leaves the lines whole.
platform::BezierPath bezierPathWithFragmentedLineSegments(const platform::BezierPath &path, qreal fragmentLength);
// A zig-zag line along the path: vertices every `zig` of length, `zag` off
// the path, first to the right of the direction of travel, then alternately;
// the last one at the path's end (its start for a closed path). A step of 0
// or less (or not a number) gives only the move to the path's first point.
platform::BezierPath bezierPathWithZig(const platform::BezierPath &path, qreal zig, qreal zag);
// A wave along the path: curves through the vertices of the zig-zag of step
// `wavelength` and distance `amplitude`, their handles `spread` × amplitude
// along the path's direction. A spread of 0 or less gives the zig-zag; a
// wavelength of 0 or less (or not a number) only the move to the first point.
platform::BezierPath bezierPathWithWavelength(
    const platform::BezierPath &path, qreal wavelength, qreal amplitude, qreal spread);

// The outline of the area stroking the path paints, with its line width,
// caps, joins, miter limit and dash, to fill with the non-zero rule. Open
// sub-paths keep their caps. Needs no drawing context.
platform::BezierPath strokedPath(const platform::BezierPath &path);
// Sets the receiver's line width, then answers its strokedPath().
platform::BezierPath strokedPathWithStrokeWidth(platform::BezierPath &path, qreal width);

// One path per sub-path of at least two elements, with default attributes.
QList<platform::BezierPath> subPaths(const platform::BezierPath &path);

// The transform that maps the path's bounds onto (−0.5, −0.5, 1, 1); a
// bounds side of exactly 0 counts as 1, and no path (null) as the bounds
// (0, 0, 1, 1).
platform::AffineTransform cannonicalTransformForPath(const platform::BezierPath *path);

} // namespace geometry
