/*
 * Measures paths and cuts them at distances along their length. Lengths come from halving curves
 * until they are nearly flat, and cuts inside a curve from a bisection that measures the left part
 * again at each try. The trimming functions walk the path element by element, keep a running
 * length and cut the one element in which the wanted length falls. Trimming at both ends or in the
 * middle, finding a point at a distance and building arrow heads are all put together from those
 * trims.
 */
#include "shared/geometry/BezierPathLength.h"

#include "PathElements.h"
#include "PathWalker.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;

namespace {

// Halving depth after which a piece counts as flat whatever the error.
constexpr int kMaximumLengthDepth = 20;

// The true length lies between the chord and the control polygon, so their mean is off by at most
// half the gap. A polygon of 10.4 and a chord of 10 give 10.2 for an allowed error of 0.5. The
// error applies to each piece, not to the sum.
qreal bezierLength(const CubicSegment &bezier, qreal maximumError, int depth)
{
    const qreal chord = LineLength(bezier[0], bezier[3]);
    const qreal polygon
        = LineLength(bezier[0], bezier[1]) + LineLength(bezier[1], bezier[2]) + LineLength(bezier[2], bezier[3]);
    if (!(polygon - chord > maximumError) || depth >= kMaximumLengthDepth)
        return (polygon + chord) / 2.0;
    CubicSegment left, right;
    subdivideBezierAtT(bezier, left, right, 0.5);
    return bezierLength(left, maximumError, depth + 1) + bezierLength(right, maximumError, depth + 1);
}

// An element cut `distance` from its start: the cut point and, for a curve,
// its two halves.
struct ElementCut
{
    QPointF point;
    CubicSegment left, right;
};

// For straight elements only the point is filled in, so callers may use the halves only after
// checking for a curve.
ElementCut cutElement(const geometry::PathWalker &walker, qreal distance, qreal elementLength, qreal maximumError)
{
    ElementCut cut;
    if (walker.type() == PathElement::CurveTo) {
        subdivideBezierAtLength(walker.cubic(), cut.left, cut.right, distance, maximumError);
        cut.point = cut.left[3];
    } else {
        // A segment of no length is cut at its start.
        cut.point
            = elementLength > 0.0 ? Interpolate(walker.from(), walker.to(), distance / elementLength) : walker.from();
    }
    return cut;
}

} // namespace

qreal lengthOfBezier(const CubicSegment &bezier, qreal maximumError)
{
    // Smaller errors are raised to the minimum, and so is one that is not a number, since the
    // comparison then fails.
    return bezierLength(bezier, maximumError > kMinimumMaximumError ? maximumError : kMinimumMaximumError, 0);
}

// Repeated interpolation between neighbouring points gives both halves exactly. On one axis, 0, 0,
// 8, 8 at t = 0.5 gives 0, 0, 2, 4 and 4, 6, 8, 8.
void subdivideBezierAtT(const CubicSegment &bezier, CubicSegment &left, CubicSegment &right, qreal t)
{
    const qreal u = 1.0 - t;
    const QPointF q0 = u * bezier[0] + t * bezier[1];
    const QPointF q1 = u * bezier[1] + t * bezier[2];
    const QPointF q2 = u * bezier[2] + t * bezier[3];
    const QPointF r0 = u * q0 + t * q1;
    const QPointF r1 = u * q1 + t * q2;
    const QPointF s = u * r0 + t * r1;
    // The input must not be the same object as left, because its last point is still read after
    // left is written.
    left = { bezier[0], q0, r0, s };
    right = { s, r1, q2, bezier[3] };
}

// Bisects on t and returns it, with left and right holding the cut made there. For a straight,
// evenly spaced curve of length 10 and a wanted 2.5, t = 0.5 measures 5 and t = 0.25 fits.
qreal subdivideBezierAtLength(
    const CubicSegment &bezier, CubicSegment &left, CubicSegment &right, qreal length, qreal maximumError)
{
    qreal t = 0.5, lo = 0.0, hi = 1.0;
    for (;;) {
        subdivideBezierAtT(bezier, left, right, t);
        const qreal measured = lengthOfBezier(left, maximumError / 2.0);
        if (std::abs(length - measured) < maximumError)
            return t;
        qreal next = t;
        if (length > measured) {
            lo = t;
            next = (t + hi) / 2.0;
        } else if (length < measured) {
            hi = t;
            next = (t + lo) / 2.0;
        }
        // Ends the search when t can't move any further, as happens when the wanted length is
        // greater than the curve's and t has climbed to 1.
        if (next == t)
            return t;
        t = next;
    }
}

namespace geometry {

qreal length(const BezierPath &path)
{
    return lengthWithMaximumError(path, kDefaultMaximumError);
}

// The error is allowed for each element, so the total can be off by more on a path of many curves.
qreal lengthWithMaximumError(const BezierPath &path, qreal maximumError)
{
    qreal total = 0.0;
    PathWalker walker(path);
    while (walker.next())
        total += walker.length(maximumError);
    return total;
}

BezierPath bezierPathByTrimmingToLength(const BezierPath &path, qreal length)
{
    return bezierPathByTrimmingToLength(path, length, kDefaultMaximumError);
}

// Copies elements while they fit whole, then adds the part of the next one that still fits. If the
// length covers the whole path, every element is copied.
BezierPath bezierPathByTrimmingToLength(const BezierPath &path, qreal length, qreal maximumError)
{
    BezierPath result;
    qreal measured = 0.0;
    PathWalker walker(path);
    while (walker.next()) {
        const PathElement type = walker.type();
        if (type == PathElement::MoveTo) {
            result.moveTo(walker.to());
            continue;
        }
        const qreal elementLength = walker.length(maximumError);
        if (length >= measured + elementLength) {
            appendElement(result, type, walker.points());
            measured += elementLength;
            continue;
        }
        const ElementCut cut = cutElement(walker, length - measured, elementLength, maximumError);
        // A close can't be drawn in part, so a cut one becomes a line, as a cut line does.
        if (type == PathElement::CurveTo)
            result.curveTo(cut.left[3], cut.left[1], cut.left[2]);
        else
            result.lineTo(cut.point);
        // pointOnPathAtLength() has to step back over this move to find where the trim ended.
        if (type != PathElement::ClosePath)
            result.moveTo(firstPoint(path));
        break;
    }
    return result;
}

BezierPath bezierPathByTrimmingFromLength(const BezierPath &path, qreal length)
{
    return bezierPathByTrimmingFromLength(path, length, kDefaultMaximumError);
}

// Skips elements until the running length passes the wanted one, starts the result at the cut in
// that element and copies everything after it. A length of at least the path's own gives an empty
// path.
BezierPath bezierPathByTrimmingFromLength(const BezierPath &path, qreal length, qreal maximumError)
{
    BezierPath result;
    qreal measured = 0.0;
    PathWalker walker(path);
    while (walker.next()) {
        const PathElement type = walker.type();
        if (measured > length) {
            // The subpath now starts at the cut, so a close alone would run straight there and
            // lose the edge to the old start; the line draws it first.
            if (type == PathElement::ClosePath)
                result.lineTo(walker.to());
            appendElement(result, type, walker.points());
            continue;
        }
        if (type == PathElement::MoveTo)
            continue;
        const qreal elementLength = walker.length(maximumError);
        const qreal before = measured;
        measured += elementLength;
        // Reaching the length exactly is not enough. With two lines of 5 and a length of 5, the
        // second line is cut at distance 0 and kept whole.
        if (!(measured > length))
            continue;
        const ElementCut cut = cutElement(walker, length - before, elementLength, maximumError);
        result.moveTo(cut.point);
        if (type == PathElement::CurveTo)
            result.curveTo(cut.right[3], cut.right[1], cut.right[2]);
        else
            result.lineTo(walker.to());
    }
    return result;
}

BezierPath bezierPathByTrimmingFromBothEnds(const BezierPath &path, qreal length)
{
    return bezierPathByTrimmingFromBothEnds(path, length, kDefaultMaximumError);
}

// Trims the end, reverses, and trims what was the start. From a total of 10 and a length of 2,
// first 8 and then 6 remain. The result is not turned back, so it runs against the original
// direction.
BezierPath bezierPathByTrimmingFromBothEnds(const BezierPath &path, qreal length, qreal maximumError)
{
    const qreal total = geometry::length(path);
    const BezierPath reversed
        = bezierPathByTrimmingToLength(path, total - length, maximumError).bezierPathByReversingPath();
    return bezierPathByTrimmingToLength(reversed, total - 2.0 * length, maximumError);
}

BezierPath bezierPathByTrimmingFromCentre(const BezierPath &path, qreal length)
{
    return bezierPathByTrimmingFromCentre(path, length, kDefaultMaximumError);
}

// Takes a gap of the given length out of the middle: with a total of 10 and a length of 4, the
// parts from 0 to 3 and from 7 on are kept.
BezierPath bezierPathByTrimmingFromCentre(const BezierPath &path, qreal length, qreal maximumError)
{
    const qreal half = geometry::length(path) / 2.0;
    BezierPath result = bezierPathByTrimmingToLength(path, half - length / 2.0, maximumError);
    result.appendPath(bezierPathByTrimmingFromLength(path, length / 2.0 + half, maximumError));
    return result;
}

QPointF firstPoint(const BezierPath &path)
{
    if (path.isEmpty())
        return {};
    std::array<QPointF, 3> points;
    const PathElement type = path.elementAt(0, points);
    return endPointOf(type, points);
}

QPointF lastPoint(const BezierPath &path)
{
    return path.currentPoint();
}

QPointF pointOnPathAtLength(const BezierPath &path, qreal length, qreal *slope)
{
    // Here the slope output is left untouched, so the caller should have set it beforehand.
    if (path.elementCount() < 2)
        return {};
    // Lengths of zero or less give the path's first point, and lengths beyond its end give its
    // last.
    if (length <= 0.0) {
        if (slope)
            *slope = slopeStartingPath(path);
        return firstPoint(path);
    }
    const BezierPath trimmed = bezierPathByTrimmingToLength(path, length);
    int count = trimmed.elementCount();
    // A trim that ends inside a line or curve ends with a move back to the
    // first point; the point sought is the end of the element before it.
    if (count > 0 && trimmed.elementAt(count - 1) == PathElement::MoveTo)
        --count;
    if (count < 2) {
        if (slope)
            *slope = 1.0;
        return {};
    }
    std::array<QPointF, 3> last, previous;
    const PathElement lastType = trimmed.elementAt(count - 1, last);
    const PathElement previousType = trimmed.elementAt(count - 2, previous);
    QPointF point;
    qreal direction = 0.0;
    if (lastType == PathElement::CurveTo) {
        point = last[2];
        direction = Slope(last[1], last[2]);
    } else {
        point = last[0];
        direction = Slope(endPointOf(previousType, previous), point);
    }
    if (slope)
        *slope = direction;
    return point;
}

// If the second element is a curve, its first handle sets the direction.
qreal slopeStartingPath(const BezierPath &path)
{
    if (path.elementCount() < 2)
        return 0.0;
    std::array<QPointF, 3> second;
    path.elementAt(1, second);
    return Slope(firstPoint(path), second[0]);
}

// The head runs in to the tip along one side and out along the other. The angle is in degrees and
// turns each side away from the path, so 30 leaves 60 between them.
BezierPath bezierPathWithArrowHeadForStartOfLength(const BezierPath &path, qreal length, qreal angle, bool closingPath)
{
    BezierPath side = bezierPathByTrimmingToLength(path, length);
    // The reversed copy must be taken before side is rotated, since the two turn in opposite
    // directions from the same piece.
    BezierPath head = side.bezierPathByReversingPath();
    const QPointF tip = firstPoint(path);
    const qreal radians = angle * M_PI / 180.0;
    side.transformUsingAffineTransform(RotationTransform(radians, tip));
    head.transformUsingAffineTransform(RotationTransform(-radians, tip));
    appendBezierPathRemovingInitialMoveToPoint(head, side);
    if (closingPath)
        head.closePath();
    return head;
}

BezierPath bezierPathWithArrowHeadForEndOfLength(const BezierPath &path, qreal length, qreal angle, bool closingPath)
{
    return bezierPathWithArrowHeadForStartOfLength(path.bezierPathByReversingPath(), length, angle, closingPath);
}

void appendBezierPathRemovingInitialMoveToPoint(BezierPath &receiver, const BezierPath &path)
{
    const BezierPath source = path; // stays as it is when appended to itself
    PathWalker walker(source);
    while (walker.next()) {
        // Only a move at the very start is dropped, so the first segment continues from the
        // receiver's current point; later moves still begin subpaths of their own.
        if (walker.index() == 0 && walker.type() == PathElement::MoveTo)
            continue;
        appendElement(receiver, walker.type(), walker.points());
    }
}

} // namespace geometry
