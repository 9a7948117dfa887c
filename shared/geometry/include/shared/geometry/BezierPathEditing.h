#pragma once

#include "platform/graphics/BezierPath.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <limits>
#include <optional>

// Point-level editing of paths: every point of every element is named by one
// integer, its part code, so annotations and selection handlers can pass a
// hit point around without objects.
//
// A part code is 4 × (element index + 1) + slot. The slot is 0, 1 or 2: a
// curve's first control point, second control point and end point; the only
// point of a move or line (slot 0). A close has no point of its own; its
// slot 0 reads as the start of the sub-path it closes. Part code 0 means
// nothing; valid part codes are 4 or more with a slot of 0 … 2.
//
// The on-path point of an element is slot 2 of a curve and slot 0 of any
// other element; the start of element i is the on-path point of element i − 1.
//
// A point p lies at a point q within tolerance tol when it lies in the square
// of side tol centred on q, minimum edges inside and maximum edges outside.
// Distances and angles are computed in single precision and widened.
//
// Part codes that name no point (no such element, a slot of 3, a slot above 0
// of an element other than a curve) and element indexes that name no element
// are refused: queries answer their empty value (part code 0, index −1, the zero
// point, a move) and edits change nothing.

// (part code >> 2) − 1.
int elementIndexForPartcode(int partcode);
// The slot: part code & 3.
int arrayIndexForPartcode(int partcode);
// Slot 0 of the element: 4 × element + 4.
int partcodeForElement(int element);
// 4 × element + (slot & 3) + 4.
int partcodeForElementControlPoint(int element, int slot);

namespace geometry {

// What point() answers when no point is hit: the largest signed integer.
inline constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

// --- Class-wide operations ------------------------------------------------

// The angle, in radians, constrained moves snap to multiples of; 15 degrees
// (0.261799387799) until changed, for every path of the process.
void setConstraintAngle(double angle);
double constraintAngle();
// The reflection of p through centre.
QPointF colinearPointForPoint(const QPointF &p, const QPointF &centre);
// The point at `radius` from centre, on the far side of centre from p.
QPointF colinearPointForPoint(const QPointF &p, const QPointF &centre, qreal radius);
// The index of the first of `count` points at which p lies within tolerance,
// or kNotFound.
qint64 point(const QPointF &p, const QPointF *points, qint64 count, qreal tolerance);
// For the vertex [A, V, B]: handles on one line through V, along the mean of
// the directions A → V and V → B, at the distances of A and B from V. Either
// output may be null.
void colineariseVertex(const std::array<QPointF, 3> &points, QPointF *cpA, QPointF *cpB);

// The point of an element that lies on the path: a curve's end point, the
// point of a move or a line.
QPointF onPathPoint(const platform::BezierPath &path, int element);

// --- Rebuilt copies -------------------------------------------------------
// These keep the receiver's attributes (line width, cap, join, dash …).

// The path with a last curve's second control point moved onto its end point.
platform::BezierPath bezierPathByRemovingLastControlPoint(const platform::BezierPath &path);
// The path without its last `count` elements (none left when count is the
// element count or more; a negative count removes nothing).
platform::BezierPath bezierPathByRemovingTrailingElements(const platform::BezierPath &path, int count);
// The path without lines and curves that stay on the previous on-path point
// (compared exactly) and without a final move.
platform::BezierPath bezierPathByStrippingRedundantElements(const platform::BezierPath &path);

// --- Sub-paths ------------------------------------------------------------

// Whether the first sub-path is closed.
bool isPathClosed(const platform::BezierPath &path);
// Whether the sub-path holding `element` is closed: it ends with a close, or
// its last on-path point equals its move's point exactly. False when no move
// precedes the element or the index names no element.
bool subpathContainingElementIsClosed(const platform::BezierPath &path, int element);
// The index of the move that starts the sub-path holding `element`, or −1.
int subpathStartingElementForElement(const platform::BezierPath &path, int element);
// The index of the last element of the sub-path holding `element` (the
// sub-path that a move at `element` starts).
int subpathEndingElementForElement(const platform::BezierPath &path, int element);
// The direction pointing out of the sub-path at its start, 0 … 2π; 0 for a
// sub-path without a second element.
qreal tangentAtStartOfSubpath(const platform::BezierPath &path, int element);
// The direction of the sub-path at its end, −π … π.
qreal tangentAtEndOfSubpath(const platform::BezierPath &path, int element);

// --- Points by part code --------------------------------------------------

platform::PathElement elementTypeForPartcode(const platform::BezierPath &path, int partcode);
QPointF controlPointForPartcode(const platform::BezierPath &path, int partcode);
// Replaces that point of that element in place.
void setControlPoint(platform::BezierPath &path, const QPointF &point, int partcode);

// The part code of the first point hit within tolerance, or 0. Element pairs
// (i, i + 1) are walked from `startElement`: the on-path point of element i,
// then the control points of a curve i + 1, then the point of the last
// element; so an on-path point wins over the handles that follow it. A path
// of a single element is never hit.
int partcodeHitByPoint(const platform::BezierPath &path, const QPointF &point, qreal tolerance);
int partcodeHitByPoint(const platform::BezierPath &path, const QPointF &point, qreal tolerance, int startElement);

// Moves the point named by `partcode` to `point`, in place.
// - constrainAngle: lines, moves and a curve's handles snap to the constraint
//   angle about their anchor (the previous on-path point; a curve's second
//   handle about the curve's end point). The first element has no anchor and
//   does not snap.
// - colinear: moving a handle turns the partner handle across the shared
//   on-path point, keeping its distance, or mirroring the handle exactly when
//   coradial is set as well.
// - Moving an on-path point carries the handles next to it along. Moving the
//   move of a closed sub-path moves its last on-path point to the same place.
void moveControlPointPartcode(
    platform::BezierPath &path, int partcode, const QPointF &point, bool colinear, bool coradial, bool constrainAngle);

// A new path without the on-path point named by `partcode`: a curve after it
// keeps its own second handle and takes the deleted element's first point as
// its first handle. Handles cannot be deleted: for those, and for invalid
// part codes, the receiver itself is answered.
platform::BezierPath deleteControlPointForPartcode(const platform::BezierPath &path, int partcode);
// A new path with the segment hit within tolerance split at the nearest point;
// nothing when no segment is hit. By type:
//   type   line hit               curve hit
//   0      two lines              two curves
//   1      two lines              a line, then a curve
//   2      two straight curves    two curves
//   3      two straight curves    a line, then a curve
// Other types split as type 0. A split closing segment stays closed.
std::optional<platform::BezierPath> insertControlPointAtPoint(
    const platform::BezierPath &path, const QPointF &point, qreal tolerance, int type);

// --- Element hits -----------------------------------------------------------

// The element hit within tolerance: the first element whose grown box holds
// the point decides, and it is hit when its nearest point lies within
// tolerance. Element 0 is never hit. `tValue` receives the curve parameter of
// the nearest point (for a line, the fraction of the way from its own point
// back to its start), `nearestPoint` the point; either may be null. −1 when
// nothing is hit.
int elementHitByPoint(const platform::BezierPath &path, const QPointF &point, qreal tolerance, qreal *tValue);
int elementHitByPoint(
    const platform::BezierPath &path, const QPointF &point, qreal tolerance, qreal *tValue, QPointF *nearestPoint);
// The nearest point of the element hit, or `point` itself.
QPointF nearestPointToPoint(const platform::BezierPath &path, const QPointF &point, qreal tolerance);
// The first element whose box, grown by tolerance, holds the point; −1 when
// none. A move has no box and holds nothing.
int elementBoundsContainsPoint(const platform::BezierPath &path, const QPointF &point, qreal tolerance);

// --- Element boxes ------------------------------------------------------------

// A line's or close's segment box; a curve's control polygon box; the zero
// rect for a move.
QRectF boundingBoxForElement(const platform::BezierPath &path, int element);
// Strokes every element's box in red with the thinnest line, into the
// current graphics context (nothing without one). The stroke colour stays set.
void drawElementsBoundingBoxes(const platform::BezierPath &path);
// The boxes that moving the point can change, each once.
QList<QRectF> boundingBoxesForPartcode(const platform::BezierPath &path, int partcode);
// The boxes of all elements, each once.
QList<QRectF> allBoundingBoxes(const platform::BezierPath &path);

// The highest index of an element other than a close whose slot 0 equals the
// point exactly, or −1.
int indexOfElementWithPoint(const platform::BezierPath &path, const QPointF &point);

} // namespace geometry
