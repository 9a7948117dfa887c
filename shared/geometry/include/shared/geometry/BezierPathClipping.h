#pragma once

#include "shared/geometry/GPCPolygon.h"

#include "platform/graphics/BezierPath.h"

#include <optional>

// Union, intersection, difference and exclusive-or of two paths: each path is
// flattened into polygons, the polygon clipper combines them (contours read
// with the even-odd rule), and the result comes back as a path of moves,
// lines and closes with the even-odd rule, so holes show as holes. The
// operands are never changed.
namespace geometry {

// The flatness curves are flattened to where none is given.
inline constexpr qreal kDefaultClippingFlatness = 0.1;

std::optional<GPCPolygon> gpcPolygon(const platform::BezierPath &path);
// One contour per sub-path of the path flattened at `flatness`; a closed
// sub-path lists its start point again as its last vertex. Nothing when the
// flattened path still holds a curve (which the flattening never leaves).
std::optional<GPCPolygon> gpcPolygonWithFlatness(const platform::BezierPath &path, qreal flatness);
// The number of moves.
int countSubPaths(const platform::BezierPath &path);
// 1 plus the number of consecutive non-move elements after element `index`
// (1 at or beyond the last element).
int subPathCountStartingAtElement(const platform::BezierPath &path, int index);
// A move to each contour's first vertex, lines to the others and a close;
// even-odd winding rule. Hole flags are not needed for that and not read.
platform::BezierPath bezierPathWithGPCPolygon(const GPCPolygon &polygon);

// `path` combined with `other` (both flattened at 0.1).
platform::BezierPath pathFromPath(
    const platform::BezierPath &path, const platform::BezierPath &other, GPCOperation operation);
platform::BezierPath pathFromUnionWithPath(const platform::BezierPath &path, const platform::BezierPath &other);
platform::BezierPath pathFromIntersectionWithPath(const platform::BezierPath &path, const platform::BezierPath &other);
// `path` minus `other`.
platform::BezierPath pathFromDifferenceWithPath(const platform::BezierPath &path, const platform::BezierPath &other);
platform::BezierPath pathFromExclusiveOrWithPath(const platform::BezierPath &path, const platform::BezierPath &other);
// Whether the insides overlap: false at once when the bounds do not overlap
// (edges that only touch, or bounds of no width or height, never do),
// otherwise whether the intersection is not empty.
bool intersectsPath(const platform::BezierPath &path, const platform::BezierPath &other);

} // namespace geometry
