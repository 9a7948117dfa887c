/*
 * Finds, reads, moves, adds and removes the points of a path, and answers questions about its
 * subpaths, hits and element boxes. A point is named by a part code, one integer that packs an
 * element index and a slot; hit tests produce such codes, and the functions that take one check it
 * through partFor() before touching the path. Some edits change the path they are given, while
 * others walk its elements and return a rebuilt copy. The start of element i is read from element
 * i - 1, which relies on element 0 being a move. The only shared state is the constraint angle.
 */
#include "shared/geometry/BezierPathEditing.h"

#include "PathElements.h"

#include "shared/geometry/BezierPathLength.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPolygonF>

#include <atomic>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using Points = std::array<QPointF, 3>;

// The low two bits hold the slot and the rest holds the element plus one. Code 13 is element 2,
// slot 1: 13 >> 2 is 3, less one is 2, and 13 & 3 is 1.
int elementIndexForPartcode(int partcode)
{
    return (partcode >> 2) - 1;
}

int arrayIndexForPartcode(int partcode)
{
    return partcode & 3;
}

// The offset of 4 keeps codes 0 to 3 free of any element, which lets 0 mean that nothing was hit.
int partcodeForElement(int element)
{
    return 4 * element + 4;
}

int partcodeForElementControlPoint(int element, int slot)
{
    return 4 * element + (slot & 3) + 4;
}

namespace geometry {

namespace {

// In radians and shared by all paths. It is atomic, so one thread may set it while another is
// moving a point.
std::atomic<double> sAngleConstraint { 0.261799387799 };

// The slot indexes the array that elementAt() fills: for a curve 0 and 1 are the handles and 2 is
// the end point.
struct Part
{
    int element;
    int slot;
};

// The element and slot a part code names, when it names a point of an
// existing element: slots 0 … 2 of a curve, slot 0 of any other element.
std::optional<Part> partFor(const BezierPath &path, int partcode)
{
    const Part part { elementIndexForPartcode(partcode), arrayIndexForPartcode(partcode) };
    // Codes below 4 would unpack to a negative element, so they are turned away before elementAt()
    // is asked.
    if (partcode < 4 || part.element >= path.elementCount())
        return std::nullopt;
    const int lastSlot = path.elementAt(part.element) == PathElement::CurveTo ? 2 : 0;
    if (part.slot > lastSlot)
        return std::nullopt;
    return part;
}

bool isElement(const BezierPath &path, int element)
{
    return element >= 0 && element < path.elementCount();
}

PathElement typeOf(const BezierPath &path, int element)
{
    return path.elementAt(element);
}

int onPathSlot(PathElement type)
{
    return type == PathElement::CurveTo ? 2 : 0;
}

// The square is tolerance wide in all, so p may be off by half the tolerance on each axis: 2 units
// for a tolerance of 4.
bool withinTolerance(const QPointF &p, const QPointF &q, qreal tolerance)
{
    const QRectF square(q.x() - tolerance / 2.0, q.y() - tolerance / 2.0, tolerance, tolerance);
    return platform::geom::containsPoint(square, p);
}

QRectF grown(const QRectF &rect, qreal amount)
{
    return platform::geom::inset(rect, -amount, -amount);
}

QPointF pointAt(const BezierPath &path, const Part &part)
{
    Points points;
    path.elementAt(part.element, points);
    return points[part.slot];
}

// Reads the whole element first because its points can only be written back together.
void setPointAt(BezierPath &path, const Part &part, const QPointF &point)
{
    Points points;
    path.elementAt(part.element, points);
    points[part.slot] = point;
    path.setAssociatedPoints(points, part.element);
}

void movePointAt(BezierPath &path, const Part &part, const QPointF &delta)
{
    setPointAt(path, part, pointAt(path, part) + delta);
}

// The target turned about the anchor to the nearest multiple of the
// constraint angle (remainders of exactly half an angle round down), at its
// own distance from the anchor.
QPointF snappedToConstraintAngle(const QPointF &anchor, const QPointF &target)
{
    const qreal constraint = sAngleConstraint.load();
    const qreal angle = Slope(anchor, target);
    const qreal radius = LineLength(anchor, target);
    // With a constraint of 0.25, an angle of 0.9 leaves 0.15, more than half, and goes up to 1.0;
    // an angle of 0.8 leaves 0.05 and goes down to 0.75.
    const qreal remainder = std::fmod(angle, constraint);
    const qreal snapped = remainder > constraint / 2.0 ? angle + (constraint - remainder) : angle - remainder;
    return EndPoint(anchor, snapped, radius);
}

// The handle on the other side of an on-path point, and that point.
struct Partner
{
    Part handle;
    QPointF vertex;
};

// Takes a curve's handle, slot 0 or 1. Slot 0 belongs to the vertex that ends the previous
// element, slot 1 to the curve's own end point, and the partner is the handle across that vertex.
// There is none where the neighbour is not a curve.
std::optional<Partner> partnerOfHandle(const BezierPath &path, const Part &part, bool closed)
{
    const int i = part.element;
    if (part.slot == 0) {
        const PathElement previous = typeOf(path, i - 1);
        if (previous == PathElement::CurveTo)
            return Partner { { i - 1, 1 }, onPathPoint(path, i - 1) };
        // The first curve of a closed subpath has no curve before it, so the search wraps round to
        // the subpath's last element.
        const int last = subpathEndingElementForElement(path, i);
        if (previous == PathElement::MoveTo && closed && typeOf(path, last) == PathElement::CurveTo)
            return Partner { { last, 1 }, onPathPoint(path, i - 1) };
        return std::nullopt;
    }
    const QPointF vertex = onPathPoint(path, i);
    if (isElement(path, i + 1) && typeOf(path, i + 1) == PathElement::CurveTo)
        return Partner { { i + 1, 0 }, vertex };
    // The same wrap the other way: from the last curve to the element just after the subpath's
    // move.
    const int afterStart = subpathStartingElementForElement(path, i) + 1;
    if (closed && i == subpathEndingElementForElement(path, i) && isElement(path, afterStart)
        && typeOf(path, afterStart) == PathElement::CurveTo)
        return Partner { { afterStart, 0 }, vertex };
    return std::nullopt;
}

// Moves one point and whatever must follow it. A curve's handle can turn its partner across the
// vertex, an on-path point carries the handles next to it, and the move of a closed subpath takes
// the subpath's last point along. A close has no point of its own to move.
void moveControlPoint(
    BezierPath &path, const Part &part, QPointF target, bool colinear, bool coradial, bool constrain, bool followUp)
{
    const int i = part.element;
    const PathElement type = typeOf(path, i);
    if (type == PathElement::ClosePath)
        return;
    const bool closed = subpathContainingElementIsClosed(path, i);
    // Measured from the point's present place, so this has to come before anything is written.
    const QPointF delta = target - pointAt(path, part);
    const bool nextIsCurve = isElement(path, i + 1) && typeOf(path, i + 1) == PathElement::CurveTo;

    // The end point of a curve is never snapped; its handles and the points of other elements are.
    const bool snaps = type != PathElement::CurveTo || part.slot < 2;
    // Element 0 has no point before it to turn about, hence i > 0. Slot 1 turns about the curve's
    // own end point, everything else about the end of the previous element.
    if (constrain && snaps && i > 0) {
        const QPointF anchor = part.slot == 1 ? pointAt(path, { i, 2 }) : onPathPoint(path, i - 1);
        target = snappedToConstraintAngle(anchor, target);
    }

    if (type == PathElement::CurveTo) {
        if (part.slot < 2 && colinear) {
            if (const std::optional<Partner> partner = partnerOfHandle(path, part, closed)) {
                // With coradial the partner takes the moved handle's distance from the vertex;
                // without it the partner keeps its own distance and only turns.
                const QPointF moved = coradial ? colinearPointForPoint(target, partner->vertex)
                                               : colinearPointForPoint(target, partner->vertex,
                                                                       LineLength(pointAt(path, partner->handle), partner->vertex));
                setPointAt(path, partner->handle, moved);
            }
        } else if (part.slot == 2) {
            // Both handles at the vertex shift by the same amount, so the tangents there keep
            // their direction and length.
            movePointAt(path, { i, 1 }, delta);
            if (nextIsCurve)
                movePointAt(path, { i + 1, 0 }, delta);
        }
        setPointAt(path, part, target);
        return;
    }

    setPointAt(path, part, target);
    if (nextIsCurve)
        movePointAt(path, { i + 1, 0 }, delta);
    // Keeps a closed subpath closed. The call passes false for followUp because a lone move counts
    // as closed and is its own last element, so it would otherwise call itself without end.
    if (followUp && type == PathElement::MoveTo && closed) {
        const int last = subpathEndingElementForElement(path, i);
        moveControlPoint(path, { last, onPathSlot(typeOf(path, last)) }, target, colinear, coradial, constrain, false);
    }
}

// A cubic lies within the hull of its four points, so this box holds the whole curve, though it
// can be larger than the curve needs.
QRectF controlPolygonBox(const CubicSegment &curve)
{
    return QPolygonF({ curve[0], curve[1], curve[2], curve[3] }).boundingRect();
}

void appendUnique(QList<QRectF> &boxes, const QRectF &box)
{
    if (!boxes.contains(box))
        boxes.append(box);
}

} // namespace

// The element must exist; callers that can't be sure check with isElement() first.
QPointF onPathPoint(const BezierPath &path, int element)
{
    Points points;
    const PathElement type = path.elementAt(element, points);
    return endPointOf(type, points);
}

// --- Class-wide operations ----------------------------------------------------

void setConstraintAngle(double angle)
{
    sAngleConstraint.store(angle);
}

double constraintAngle()
{
    return sAngleConstraint.load();
}

QPointF colinearPointForPoint(const QPointF &p, const QPointF &centre)
{
    return colinearPointForPoint(p, centre, LineLength(p, centre));
}

// Adding half a turn to the direction from centre to p gives the opposite side: p at (3, 0),
// centre (0, 0) and radius 5 give (-5, 0), up to rounding.
QPointF colinearPointForPoint(const QPointF &p, const QPointF &centre, qreal radius)
{
    return EndPoint(centre, Slope(centre, p) + M_PI, radius);
}

// The first match in array order wins, even if a later point is nearer.
qint64 point(const QPointF &p, const QPointF *points, qint64 count, qreal tolerance)
{
    for (qint64 i = 0; i < count; ++i) {
        if (withinTolerance(p, points[i], tolerance))
            return i;
    }
    return kNotFound;
}

// Puts both handles on one line through the vertex, along the mean of the directions into and out
// of it, each at its old distance. Directions of 0 and 90 degrees give a line at 45. Either output
// may be null.
void colineariseVertex(const std::array<QPointF, 3> &points, QPointF *cpA, QPointF *cpB)
{
    const QPointF &a = points[0], &vertex = points[1], &b = points[2];
    const qreal mean = (Slope(a, vertex) + Slope(vertex, b)) / 2.0;
    // The negative radius places this handle behind the vertex, on the side the curve arrives
    // from.
    if (cpA)
        *cpA = EndPoint(vertex, mean, -LineLength(a, vertex));
    if (cpB)
        *cpB = EndPoint(vertex, mean, LineLength(b, vertex));
}

// --- Rebuilt copies ---------------------------------------------------------------

BezierPath bezierPathByRemovingLastControlPoint(const BezierPath &path)
{
    BezierPath result = path;
    const int last = path.elementCount() - 1;
    Points points;
    if (last >= 0 && path.elementAt(last, points) == PathElement::CurveTo) {
        // The curve stays a curve, but its second handle now sits on its end point. Paths that end
        // in anything else come back unchanged.
        points[1] = points[2];
        result.setAssociatedPoints(points, last);
    }
    return result;
}

BezierPath bezierPathByRemovingTrailingElements(const BezierPath &path, int count)
{
    BezierPath result = path;
    result.removeAllPoints();
    // A negative count removes nothing, and a count of at least the path's length leaves an empty
    // path.
    const int kept = path.elementCount() - std::max(count, 0);
    Points points;
    for (int i = 0; i < kept; ++i)
        appendElement(result, path.elementAt(i, points), points);
    return result;
}

// Drops lines and curves that never leave the previous point, and a move that is the very last
// element, since nothing is drawn from it.
BezierPath bezierPathByStrippingRedundantElements(const BezierPath &path)
{
    BezierPath result = path;
    result.removeAllPoints();
    // Only a placeholder: the move at element 0 replaces it before any line or curve is compared.
    QPointF previous(-1.0, -1.0);
    const int count = path.elementCount();
    Points points;
    for (int i = 0; i < count; ++i) {
        const PathElement type = path.elementAt(i, points);
        const bool redundant = (type == PathElement::LineTo && points[0] == previous)
            || (type == PathElement::CurveTo && points[0] == previous && points[1] == previous && points[2] == previous)
            || (type == PathElement::MoveTo && i == count - 1);
        if (!redundant)
            appendElement(result, type, points);
        if (type != PathElement::ClosePath)
            previous = endPointOf(type, points);
    }
    return result;
}

// --- Sub-paths ------------------------------------------------------------------------

bool isPathClosed(const BezierPath &path)
{
    // Only the subpath holding element 0 is looked at. An empty path is not closed.
    return subpathContainingElementIsClosed(path, 0);
}

bool subpathContainingElementIsClosed(const BezierPath &path, int element)
{
    if (!isElement(path, element))
        return false;
    const int start = subpathStartingElementForElement(path, element);
    if (start < 0)
        return false;
    const int last = subpathEndingElementForElement(path, element);
    // Closed means either an explicit close or a last point equal to the first. A lone move passes
    // the second test.
    return typeOf(path, last) == PathElement::ClosePath || onPathPoint(path, last) == onPathPoint(path, start);
}

// An index past the end is taken as the last element. The result is -1 for a negative index or an
// empty path.
int subpathStartingElementForElement(const BezierPath &path, int element)
{
    for (int i = std::min(element, path.elementCount() - 1); i >= 0; --i) {
        if (typeOf(path, i) == PathElement::MoveTo)
            return i;
    }
    return -1;
}

// For move, line, line, move, line, element 1 gives 2 and element 3 gives 4. An empty path gives
// -1.
int subpathEndingElementForElement(const BezierPath &path, int element)
{
    const int count = path.elementCount();
    int i = element;
    // Asked about a move, the search must start after it, or it would stop at once and return the
    // end of the subpath before.
    if (isElement(path, i) && typeOf(path, i) == PathElement::MoveTo)
        ++i;
    for (i = std::max(i, 0); i < count; ++i) {
        if (typeOf(path, i) == PathElement::MoveTo)
            return i - 1;
    }
    return count - 1;
}

// The half turn makes the direction point out of the path, away from its first segment. If nothing
// follows the move the result is 0.
qreal tangentAtStartOfSubpath(const BezierPath &path, int element)
{
    const int start = subpathStartingElementForElement(path, element);
    if (start < 0 || !isElement(path, start + 1))
        return 0.0;
    Points next;
    path.elementAt(start + 1, next);
    return Slope(onPathPoint(path, start), next[0]) + M_PI;
}

// Points onwards, out of the path's end. A curve's direction comes from its second handle, a
// straight element's from the end of the element before it.
qreal tangentAtEndOfSubpath(const BezierPath &path, int element)
{
    const int last = subpathEndingElementForElement(path, element);
    if (last < 1)
        return 0.0;
    Points points;
    if (path.elementAt(last, points) == PathElement::CurveTo)
        return Slope(points[1], points[2]);
    return Slope(onPathPoint(path, last - 1), points[0]);
}

// --- Points by part code ----------------------------------------------------------------

PathElement elementTypeForPartcode(const BezierPath &path, int partcode)
{
    const std::optional<Part> part = partFor(path, partcode);
    // A code that names no point also gives MoveTo, so this result alone does not show that the
    // code was valid.
    return part ? typeOf(path, part->element) : PathElement::MoveTo;
}

QPointF controlPointForPartcode(const BezierPath &path, int partcode)
{
    const std::optional<Part> part = partFor(path, partcode);
    return part ? pointAt(path, *part) : QPointF();
}

void setControlPoint(BezierPath &path, const QPointF &point, int partcode)
{
    if (const std::optional<Part> part = partFor(path, partcode))
        setPointAt(path, *part, point);
}

int partcodeHitByPoint(const BezierPath &path, const QPointF &point, qreal tolerance)
{
    return partcodeHitByPoint(path, point, tolerance, 0);
}

// Returns the code of the first point hit, or 0. An on-path point is tested before the handles of
// the next curve, so it wins when the two overlap. With startElement above 0, that element's own
// handles are not tested.
int partcodeHitByPoint(const BezierPath &path, const QPointF &point, qreal tolerance, int startElement)
{
    // Grown by half the tolerance because that is how far withinTolerance() reaches.
    if (!platform::geom::containsPoint(grown(path.controlPointBounds(), tolerance / 2.0), point))
        return 0;
    const int count = path.elementCount();
    Points points, next;
    for (int i = std::max(startElement, 0); i + 1 < count; ++i) {
        const PathElement type = path.elementAt(i, points);
        const int slot = onPathSlot(type);
        if (withinTolerance(point, points[slot], tolerance))
            return partcodeForElementControlPoint(i, slot);
        const bool nextIsLast = i + 1 == count - 1;
        // The next element's end point is left for the following round, except at the last
        // element, which has no round of its own. For a move and two curves, the second round
        // tests curve 1's end and then all three points of curve 2.
        const int slots = path.elementAt(i + 1, next) == PathElement::CurveTo ? (nextIsLast ? 3 : 2)
            : nextIsLast                                                      ? 1
                                                                              : 0;
        for (int k = 0; k < slots; ++k) {
            if (withinTolerance(point, next[k], tolerance))
                return partcodeForElementControlPoint(i + 1, k);
        }
    }
    return 0;
}

void moveControlPointPartcode(
    BezierPath &path, int partcode, const QPointF &point, bool colinear, bool coradial, bool constrainAngle)
{
    if (const std::optional<Part> part = partFor(path, partcode))
        moveControlPoint(path, *part, point, colinear, coradial, constrainAngle, true);
}

// Only an on-path point can be deleted; for a handle or an invalid code the path comes back
// unchanged.
BezierPath deleteControlPointForPartcode(const BezierPath &path, int partcode)
{
    const std::optional<Part> part = partFor(path, partcode);
    if (!part)
        return path;
    Points deleted;
    const PathElement deletedType = path.elementAt(part->element, deleted);
    if (deletedType == PathElement::CurveTo && part->slot != 2)
        return path;

    BezierPath result;
    Points points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const PathElement type = path.elementAt(i, points);
        if (i == part->element)
            continue;
        // Without its first element the path needs a new move, so element 1 shrinks to a move to
        // its end point.
        if (part->element == 0 && i == 1)
            result.moveTo(endPointOf(type, points));
        else if (i == part->element + 1 && type == PathElement::CurveTo)
            result.curveTo(points[2], deleted[0], points[1]);
        else
            appendElement(result, type, points);
    }
    return result;
}

// Splits the element under the point in two. For type 2 or 3 a straight element becomes two
// curves; for type 1 or 3 the first half of a curve becomes a line. Without a hit there is no path
// to return.
std::optional<BezierPath> insertControlPointAtPoint(
    const BezierPath &path, const QPointF &point, qreal tolerance, int type)
{
    qreal t = 0.0;
    const int hit = elementHitByPoint(path, point, tolerance, &t);
    if (hit <= 0)
        return std::nullopt;
    const bool straightBecomesCurves = type == 2 || type == 3;
    const bool curveStartsWithLine = type == 1 || type == 3;

    BezierPath result;
    Points points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const PathElement elementType = path.elementAt(i, points);
        if (i != hit) {
            appendElement(result, elementType, points);
            continue;
        }
        const QPointF start = onPathPoint(path, i - 1);
        if (elementType == PathElement::CurveTo) {
            CubicSegment left, right;
            subdivideBezierAtT({ start, points[0], points[1], points[2] }, left, right, t);
            if (curveStartsWithLine)
                result.lineTo(left[3]);
            else
                result.curveTo(left[3], left[1], left[2]);
            result.curveTo(right[3], right[1], right[2]);
            continue;
        }
        const QPointF end = points[0];
        // On straight elements t runs from the end back to the start, matching the order
        // elementHitByPoint() gives RelPoint(). From 0 to 10, t = 0.2 splits at 8.
        const QPointF split = end + t * (start - end);
        if (straightBecomesCurves) {
            // Handles at a quarter and three quarters of the line keep each half straight: from 0
            // to 8 they lie at 2 and 6.
            result.curveTo(split, start + 0.25 * (split - start), start + 0.75 * (split - start));
            result.curveTo(end, split + 0.25 * (end - split), split + 0.75 * (end - split));
        } else {
            result.lineTo(split);
            result.lineTo(end);
        }
        // The two pieces already reach the subpath's start, but the close is still needed to keep
        // the subpath joined there.
        if (elementType == PathElement::ClosePath)
            result.closePath();
    }
    return result;
}

// --- Element hits -----------------------------------------------------------------------

int elementHitByPoint(const BezierPath &path, const QPointF &point, qreal tolerance, qreal *tValue)
{
    return elementHitByPoint(path, point, tolerance, tValue, nullptr);
}

// Narrows the search in steps: the path's box, then the first element whose grown box holds the
// point, then the distance to that element alone. The outputs may be null and are written only on
// a hit.
int elementHitByPoint(
    const BezierPath &path, const QPointF &point, qreal tolerance, qreal *tValue, QPointF *nearestPoint)
{
    if (!platform::geom::containsPoint(grown(path.bounds(), tolerance), point))
        return -1;
    const int element = elementBoundsContainsPoint(path, point, tolerance);
    if (element <= 0)
        return -1;
    const QPointF start = onPathPoint(path, element - 1);
    Points points;
    qreal t = 0.0;
    QPointF nearest;
    switch (path.elementAt(element, points)) {
    case PathElement::CurveTo:
        nearest = NearestPointOnCurve(point, { start, points[0], points[1], points[2] }, &t);
        break;
    case PathElement::LineTo:
    case PathElement::ClosePath:
        nearest = NearestPointOnLine(point, points[0], start);
        t = RelPoint(nearest, points[0], start);
        break;
    case PathElement::MoveTo:
        break;
    }
    // Written as a negated test so that a distance that is not a number counts as a miss.
    if (!(LineLength(nearest, point) <= tolerance))
        return -1;
    if (tValue)
        *tValue = t;
    if (nearestPoint)
        *nearestPoint = nearest;
    return element;
}

// Without a hit the point itself comes back, so a caller can use the result directly.
QPointF nearestPointToPoint(const BezierPath &path, const QPointF &point, qreal tolerance)
{
    QPointF nearest;
    return elementHitByPoint(path, point, tolerance, nullptr, &nearest) > 0 ? nearest : point;
}

int elementBoundsContainsPoint(const BezierPath &path, const QPointF &point, qreal tolerance)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        if (typeOf(path, i) != PathElement::MoveTo
            && platform::geom::containsPoint(grown(boundingBoxForElement(path, i), tolerance), point))
            return i;
    }
    return -1;
}

// --- Element boxes --------------------------------------------------------------------------

QRectF boundingBoxForElement(const BezierPath &path, int element)
{
    // Moves and indices outside the path cover no area and give the zero rectangle.
    if (!isElement(path, element))
        return platform::geom::zeroRect();
    Points points;
    const PathElement type = path.elementAt(element, points);
    if (type == PathElement::MoveTo)
        return platform::geom::zeroRect();
    // Element 0 is always a move, so every other element has a start.
    const QPointF start = onPathPoint(path, element - 1);
    if (type == PathElement::CurveTo)
        return controlPolygonBox({ start, points[0], points[1], points[2] });
    return NSRectFromTwoPoints(points[0], start);
}

void drawElementsBoundingBoxes(const BezierPath &path)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->setStrokeColor(Qt::red);
    for (int i = 0; i < path.elementCount(); ++i) {
        BezierPath box = BezierPath::withRect(boundingBoxForElement(path, i));
        box.setLineWidth(0.0);
        context->strokePath(box);
    }
}

// Collects the boxes of the elements that meet at the part's vertex. A curve's first handle
// belongs to the vertex before it, so the previous element is added; any other part adds the next
// one.
QList<QRectF> boundingBoxesForPartcode(const BezierPath &path, int partcode)
{
    const std::optional<Part> part = partFor(path, partcode);
    if (!part)
        return {};
    const int i = part->element;
    QList<QRectF> boxes { boundingBoxForElement(path, i) };
    if (part->slot == 0 && typeOf(path, i) == PathElement::CurveTo && i >= 1)
        appendUnique(boxes, boundingBoxForElement(path, i - 1));
    else if (isElement(path, i + 1))
        appendUnique(boxes, boundingBoxForElement(path, i + 1));
    // On a closed path the first and last drawn elements are neighbours too, so a part at either
    // end also brings in the element at the other.
    if (isPathClosed(path)) {
        if (i <= 1)
            appendUnique(boxes, boundingBoxForElement(path, subpathEndingElementForElement(path, i)));
        else if (i == path.elementCount() - 1)
            appendUnique(boxes, boundingBoxForElement(path, subpathStartingElementForElement(path, i) + 1));
    }
    return boxes;
}

// Moves contribute the zero rectangle, which is kept once like any other repeated box.
QList<QRectF> allBoundingBoxes(const BezierPath &path)
{
    QList<QRectF> boxes;
    for (int i = 0; i < path.elementCount(); ++i)
        appendUnique(boxes, boundingBoxForElement(path, i));
    return boxes;
}

// Searches backwards, so the latest of several matching elements is returned. Closes are passed
// over.
int indexOfElementWithPoint(const BezierPath &path, const QPointF &point)
{
    Points points;
    for (int i = path.elementCount() - 1; i >= 0; --i) {
        if (path.elementAt(i, points) != PathElement::ClosePath && points[0] == point)
            return i;
    }
    return -1;
}

} // namespace geometry
