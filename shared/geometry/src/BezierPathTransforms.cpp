/*
 * Derives new paths from given ones in three ways: by transforming a copy, by rebuilding it
 * element by element with shifted points, or by walking along its length and placing vertices
 * beside it. Scaling, rotating, flipping and insetting settle on a centre and end in
 * transformedCopy(). The offset functions share offsetPath() and differ in the distance they give
 * for an element index. Zig-zags and waves share AlternatingWalk, which keeps the count that
 * decides the side of the next vertex. Roughening chains other steps: stroke, fragment, flatten,
 * then randomise.
 */
#include "shared/geometry/BezierPathTransforms.h"

#include "PathElements.h"
#include "PathWalker.h"

#include "shared/geometry/BezierPathEditing.h"
#include "shared/geometry/BezierPathLength.h"
#include "shared/geometry/DKRandom.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/Geometry.h"

#include <cmath>
#include <functional>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PathElement;
using Points = std::array<QPointF, 3>;

namespace geometry {

namespace {

BezierPath transformedCopy(const BezierPath &path, const AffineTransform &transform)
{
    BezierPath copy = path;
    copy.transformUsingAffineTransform(transform);
    return copy;
}

// Keeps `centre` in place: a later call acts on a point before the earlier ones, so the point is
// taken relative to `centre`, scaled, then moved back. With centre x = 10 and `sx` = 2, x = 12
// becomes 2, then 4, then 14.
AffineTransform scalingAbout(const QPointF &centre, qreal sx, qreal sy)
{
    AffineTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(sx, sy);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

// The direction a sideways offset pushes element `index` across: from its
// point towards the next element's first point, or for the last element the
// direction it arrives in.
qreal offsetDirection(const BezierPath &path, int index)
{
    Points points;
    const PathElement type = path.elementAt(index, points);
    const QPointF point = endPointOf(type, points);
    if (index + 1 < path.elementCount()) {
        Points next;
        path.elementAt(index + 1, next);
        return Slope(point, next[0]);
    }
    if (type == PathElement::CurveTo)
        return Slope(points[1], points[2]);
    // A lone element has no neighbour to take a direction from, and `index - 1` would be −1.
    if (index == 0)
        return Slope(point, point);
    Points previous;
    const PathElement previousType = path.elementAt(index - 1, previous);
    return Slope(endPointOf(previousType, previous), point);
}

// Shifts points square to the direction of their element, by the distance `offsetOfElement` gives
// for its index. A line from (0, 0) to (10, 0) has direction 0, so a distance of 2 moves it to run
// from (0, 2) to (10, 2).
BezierPath offsetPath(const BezierPath &path, const std::function<qreal(int)> &offsetOfElement)
{
    BezierPath result;
    QPointF previousOffset;
    Points points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const PathElement type = path.elementAt(i, points);
        const QPointF offset = EndPoint({}, offsetDirection(path, i) + M_PI / 2.0, offsetOfElement(i));
        switch (type) {
        case PathElement::MoveTo:
            result.moveTo(points[0] + offset);
            break;
        case PathElement::LineTo:
            result.lineTo(points[0] + offset);
            break;
        case PathElement::CurveTo:
            // The first control point belongs to the point the curve leaves, so it moves with the
            // element before; using `offset` for it would change the tangent there.
            result.curveTo(points[2] + offset, points[0] + previousOffset, points[1] + offset);
            break;
        case PathElement::ClosePath:
            result.closePath();
            break;
        }
        previousOffset = offset;
    }
    return result;
}

QPointF randomOffset(qreal amount)
{
    const qreal dx = DKRandom::randomPositiveOrNegativeNumber() * amount;
    const qreal dy = DKRandom::randomPositiveOrNegativeNumber() * amount;
    return { dx, dy };
}

// The walk along a path that zig-zags and waves share: a move to the path's
// first point, its winding rule, and vertices off the path on alternating
// sides, the first on the right of the direction of travel.
class AlternatingWalk
{
public:
    AlternatingWalk(const BezierPath &path, qreal distance)
        : mPath(path), mDistance(distance), mLength(length(path)), mClosed(isPathClosed(path))
    {
        mResult.moveTo(firstPoint(path));
        mResult.setWindingRule(path.windingRule());
    }

    qreal pathLength() const { return mLength; }
    bool isClosed() const { return mClosed; }
    // Whether the next vertex lies on the left (+π/2) of the path.
    bool nextIsOnTheLeft() const { return mCount % 2 == 1; }
    int vertexCount() const { return mCount; }
    BezierPath &result() { return mResult; }

    // The next vertex, off the point at `position`; `slope` receives the
    // path's direction there.
    QPointF vertexAt(qreal position, qreal &slope)
    {
        const QPointF point = pointOnPathAtLength(mPath, position, &slope);
        const qreal side = nextIsOnTheLeft() ? M_PI / 2.0 : -M_PI / 2.0;
        // Counting flips the side for the next call, so callers must read nextIsOnTheLeft() and
        // vertexCount() before asking for a vertex. At slope 0 and distance 3, the first vertex
        // lies at y − 3, the second at y + 3.
        ++mCount;
        return EndPoint(point, slope + side, mDistance);
    }

    BezierPath finished()
    {
        if (mClosed)
            mResult.closePath();
        return mResult;
    }

private:
    // Held by reference, so the path must outlive the walk.
    const BezierPath &mPath;
    qreal mDistance;
    qreal mLength;
    bool mClosed;
    int mCount = 0;
    BezierPath mResult;
};

// The walk has already moved to the path's first point; a line to the first vertex would draw a
// spur from there.
void appendVertex(BezierPath &path, const QPointF &vertex, bool isFirst)
{
    if (isFirst)
        path.moveTo(vertex);
    else
        path.lineTo(vertex);
}

} // namespace

QPointF centreOfBounds(const BezierPath &path)
{
    return platform::geom::center(path.bounds());
}

BezierPath scaledPath(const BezierPath &path, qreal scale)
{
    return scaledPath(path, scale, centreOfBounds(path));
}

BezierPath scaledPath(const BezierPath &path, qreal scale, const QPointF &centre)
{
    return scale == 1.0 ? path : transformedCopy(path, scalingAbout(centre, scale, scale));
}

BezierPath rotatedPath(const BezierPath &path, qreal angle)
{
    return rotatedPath(path, angle, centreOfBounds(path));
}

BezierPath rotatedPath(const BezierPath &path, qreal angle, const QPointF &centre)
{
    return angle == 0.0 ? path : transformedCopy(path, RotationTransform(angle, centre));
}

BezierPath horizontallyFlippedPath(const BezierPath &path)
{
    return horizontallyFlippedPathAboutPoint(path, centreOfBounds(path));
}

// Maps x to 2 · centre.x − x: with the centre at 5, x = 2 goes to 8 and 5 stays put.
BezierPath horizontallyFlippedPathAboutPoint(const BezierPath &path, const QPointF &centre)
{
    return transformedCopy(path, AffineTransform(-1, 0, 0, 1, 2.0 * centre.x(), 0));
}

BezierPath verticallyFlippedPath(const BezierPath &path)
{
    return verticallyFlippedPathAboutPoint(path, centreOfBounds(path));
}

BezierPath verticallyFlippedPathAboutPoint(const BezierPath &path, const QPointF &centre)
{
    return transformedCopy(path, AffineTransform(1, 0, 0, -1, 0, 2.0 * centre.y()));
}

// Scales about the centre of the bounds, so `amount` is exact only at their edges. A width of 100
// and an amount of 10 give the factor 80 / 100 = 0.8; a negative amount enlarges, and a zero side
// keeps the factor 1.
BezierPath insetPathBy(const BezierPath &path, qreal amount)
{
    if (amount == 0.0)
        return path;
    const QRectF bounds = path.bounds();
    const auto factor = [amount](qreal side) { return side == 0.0 ? 1.0 : (side - 2.0 * amount) / side; };
    return transformedCopy(
        path, scalingAbout(platform::geom::center(bounds), factor(bounds.width()), factor(bounds.height())));
}

BezierPath paralleloidPathWithOffset(const BezierPath &path, qreal offset)
{
    return offsetPath(path, [offset](int) { return offset; });
}

BezierPath paralleloidPathWithOffset2(const BezierPath &path, qreal offset)
{
    return paralleloidPathWithOffset(path, offset);
}

// The distance changes evenly by element index, not by length: five elements from 0 to 8 get 0, 2,
// 4, 6 and 8. A single element takes the starting offset.
BezierPath offsetPathWithStartingOffset(const BezierPath &path, qreal startingOffset, qreal endingOffset)
{
    const int steps = path.elementCount() - 1;
    return offsetPath(path, [=](int i) {
        return steps > 0 ? startingOffset + i * (endingOffset - startingOffset) / steps : startingOffset;
    });
}

BezierPath offsetPathWithStartingOffset2(const BezierPath &path, qreal startingOffset, qreal endingOffset)
{
    return offsetPathWithStartingOffset(path, startingOffset, endingOffset);
}

// An `amount` of zero does not mean no change: it selects 1/24 of the shorter side of the control
// point bounds, so 240 by 48 gives 2. Moves are copied unshifted, so sub-paths keep their starting
// points.
BezierPath bezierPathByRandomisingPoints(const BezierPath &path, qreal amount)
{
    BezierPath result = path;
    result.removeAllPoints();
    if (amount == 0.0) {
        const QRectF bounds = path.controlPointBounds();
        amount = std::min(bounds.width(), bounds.height()) / 24.0;
    }
    PathWalker walker(path);
    while (walker.next()) {
        Points points = walker.points();
        const QPointF first = randomOffset(amount);
        if (walker.type() == PathElement::LineTo) {
            points[0] += first;
        } else if (walker.type() == PathElement::CurveTo) {
            points[0] += first;
            points[1] += randomOffset(amount);
            points[2] += randomOffset(amount);
        }
        appendElement(result, walker.type(), points);
    }
    return result;
}

BezierPath bezierPathWithRoughenedStrokeOutline(const BezierPath &path, qreal amount)
{
    const BezierPath outline = strokedPath(path);
    // Zero must not reach bezierPathByRandomisingPoints(), which would put its own default in its
    // place, and an outline without elements would give the mean below a zero divisor.
    if (!(amount > 0.0) || outline.isEmpty())
        return outline;
    const qreal meanElementLength = length(outline) / outline.elementCount();
    const BezierPath fragments = bezierPathWithFragmentedLineSegments(outline, path.lineWidth() * 0.5);
    return bezierPathByRandomisingPoints(flattenedAt(fragments, 4.0 / meanElementLength), amount);
}

BezierPath bezierPathWithFragmentedLineSegments(const BezierPath &path, qreal fragmentLength)
{
    BezierPath result;
    PathWalker walker(path);
    while (walker.next()) {
        if (walker.type() != PathElement::LineTo || !(fragmentLength > 0.0)) {
            appendElement(result, walker.type(), walker.points());
            continue;
        }
        const qreal lineLength = LineLength(walker.from(), walker.to());
        const qint64 fragments = qint64(std::floor(lineLength / fragmentLength));
        for (qint64 j = 1; j <= fragments; ++j)
            result.lineTo(Interpolate(walker.from(), walker.to(), j * fragmentLength / lineLength));
    }
    return result;
}

BezierPath bezierPathWithZig(const BezierPath &path, qreal zig, qreal zag)
{
    AlternatingWalk walk(path, zag);
    const qreal total = walk.pathLength();
    // A `zig` of zero would leave `position` at 0 and the loop without an end.
    if (!(zig > 0.0) || !(total > 0.0))
        return walk.finished();
    for (int k = 0;; ++k) {
        const qreal position = k * zig;
        const bool last = !(position + zig < total);
        // A vertex whose next step would overrun goes to the end of an open path or back to the
        // start of a closed one. A length of 10 with `zig` = 3 gives 0, 3 and 6, then 10 or 0 in
        // place of 9.
        const qreal at = position + zig > total ? (walk.isClosed() ? 0.0 : total) : position;
        qreal slope = 0.0;
        const bool isFirst = walk.vertexCount() == 0;
        appendVertex(walk.result(), walk.vertexAt(at, slope), isFirst);
        if (last)
            break;
    }
    return walk.finished();
}

BezierPath bezierPathWithWavelength(const BezierPath &path, qreal wavelength, qreal amplitude, qreal spread)
{
    if (!(spread > 0.0))
        return bezierPathWithZig(path, wavelength, amplitude);
    AlternatingWalk walk(path, amplitude);
    if (!(wavelength > 0.0))
        return walk.finished();
    const qreal total = walk.pathLength();
    const qreal control = spread * amplitude;
    qreal position = 0.0, step = wavelength, previousSlope = 0.0;
    do {
        qreal at = position;
        // A closed wave needs a right-hand vertex at 0 to meet its first one. With a length of 14
        // and a wavelength of 4, vertices fall at 0, 4 and 8; the left one due at 12 moves to 13,
        // halfway to the end, and the step shrinks to 1. The next pass is then at 14 and puts the
        // right-hand vertex at 0.
        if (position + step > total) {
            if (!walk.isClosed()) {
                at = total;
            } else if (walk.nextIsOnTheLeft()) {
                // A last half wave that lands exactly on the end.
                position = at = (position + total) / 2.0;
                step = total - position;
            } else {
                at = 0.0;
            }
        }
        qreal slope = 0.0;
        const bool isFirst = walk.vertexCount() == 0;
        const QPointF vertex = walk.vertexAt(at, slope);
        BezierPath &result = walk.result();
        if (isFirst) {
            result.moveTo(vertex);
        } else {
            const QPointF from = result.currentPoint();
            // Both handles run parallel to the path, so neighbouring curves share a tangent and
            // join smoothly. A spread of 0.5 and an amplitude of 6 make them 3 long.
            result.curveTo(vertex, EndPoint(from, previousSlope, control), EndPoint(vertex, slope - M_PI, control));
        }
        previousSlope = slope;
        position += step;
        // A step that no longer advances (a half wave ending on the end) ends the wave.
    } while (position <= total && step > 0.0);
    return walk.finished();
}

BezierPath strokedPath(const BezierPath &path)
{
    return path.strokedOutline();
}

// Changes the caller's path: the new line width stays set on it.
BezierPath strokedPathWithStrokeWidth(BezierPath &path, qreal width)
{
    path.setLineWidth(width);
    return strokedPath(path);
}

QList<BezierPath> subPaths(const BezierPath &path)
{
    QList<BezierPath> result;
    BezierPath current;
    const auto finish = [&] {
        // Drops a lone move, and the empty piece found before the first move.
        if (current.elementCount() >= 2)
            result.append(current);
        current = BezierPath();
    };
    PathWalker walker(path);
    while (walker.next()) {
        if (walker.type() == PathElement::MoveTo)
            finish();
        appendElement(current, walker.type(), walker.points());
    }
    finish();
    return result;
}

AffineTransform cannonicalTransformForPath(const BezierPath *path)
{
    const QRectF bounds = path ? path->bounds() : QRectF(0, 0, 1, 1);
    const qreal width = bounds.width() == 0.0 ? 1.0 : bounds.width();
    const qreal height = bounds.height() == 0.0 ? 1.0 : bounds.height();
    return AffineTransform(1.0 / width, 0, 0, 1.0 / height, -bounds.x() / width - 0.5, -bounds.y() / height - 0.5);
}

} // namespace geometry
