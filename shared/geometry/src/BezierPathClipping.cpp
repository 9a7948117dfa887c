/*
 * Combines two paths by turning each into a polygon of straight-edged contours, clipping the
 * polygons and building a path from the result. The four named operations differ just in the code
 * they pass to pathFromPath, which flattens both inputs at the default flatness. Curves therefore
 * come back as runs of lines. The intersection test reuses the same route and asks whether
 * anything is left.
 */
#include "shared/geometry/BezierPathClipping.h"

#include "PathElements.h"
#include "PathWalker.h"

#include "platform/graphics/Geometry.h"

using platform::BezierPath;
using platform::PathElement;

namespace geometry {

std::optional<GPCPolygon> gpcPolygon(const BezierPath &path)
{
    return gpcPolygonWithFlatness(path, kDefaultClippingFlatness);
}

std::optional<GPCPolygon> gpcPolygonWithFlatness(const BezierPath &path, qreal flatness)
{
    const BezierPath flat = flattenedAt(path, flatness);
    GPCPolygon polygon;
    int slots = 0; // vertices the current contour has room for
    // Repeats the first vertex at the end of a contour that has fewer vertices than elements,
    // which happens when a close took a slot. Move, line, line, close has 4 slots and 3 vertices,
    // so the start is added; move, line, line has 3 of each and stays as it is.
    const auto finishContour = [&] {
        if (!polygon.contours.isEmpty() && polygon.contours.last().size() < slots)
            polygon.contours.last().append(polygon.contours.last().first());
    };
    PathWalker walker(flat);
    while (walker.next()) {
        switch (walker.type()) {
        case PathElement::MoveTo:
            // Must run before the new contour is appended and slots is overwritten, because it
            // reads the last contour together with its own count.
            finishContour();
            polygon.contours.append({ walker.to() });
            slots = subPathCountStartingAtElement(flat, walker.index());
            break;
        case PathElement::LineTo:
            // Relies on an earlier move having opened a contour.
            polygon.contours.last().append(walker.to());
            break;
        case PathElement::ClosePath:
            break;
        case PathElement::CurveTo:
            // A curve that survived flattening cannot be expressed as vertices, so the whole path
            // has no polygon.
            return std::nullopt;
        }
    }
    // The last contour has no following move to finish it.
    finishContour();
    return polygon;
}

int countSubPaths(const BezierPath &path)
{
    int moves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        moves += path.elementAt(i) == PathElement::MoveTo;
    return moves;
}

int subPathCountStartingAtElement(const BezierPath &path, int index)
{
    // The element at index is counted without looking at its type, so the answer is at least 1.
    int count = 1;
    for (int i = index + 1; i < path.elementCount() && path.elementAt(i) != PathElement::MoveTo; ++i)
        ++count;
    return count;
}

BezierPath bezierPathWithGPCPolygon(const GPCPolygon &polygon)
{
    BezierPath path;
    // Even-odd filling leaves hole contours empty whatever their direction, which is why the hole
    // flags need not be read here.
    path.setWindingRule(platform::WindingRule::EvenOdd);
    for (const QList<QPointF> &contour : polygon.contours) {
        if (contour.isEmpty())
            continue;
        path.moveTo(contour.first());
        for (qsizetype i = 1; i < contour.size(); ++i)
            path.lineTo(contour[i]);
        path.closePath();
    }
    return path;
}

BezierPath pathFromPath(const BezierPath &path, const BezierPath &other, GPCOperation operation)
{
    const std::optional<GPCPolygon> subject = gpcPolygon(path);
    const std::optional<GPCPolygon> clip = gpcPolygon(other);
    // A path without a polygon takes part as an empty one, so a union then yields the other input
    // alone.
    return bezierPathWithGPCPolygon(
        gpcPolygonClip(operation, subject.value_or(GPCPolygon()), clip.value_or(GPCPolygon())));
}

BezierPath pathFromUnionWithPath(const BezierPath &path, const BezierPath &other)
{
    return pathFromPath(path, other, GPCOperation::Union);
}

BezierPath pathFromIntersectionWithPath(const BezierPath &path, const BezierPath &other)
{
    return pathFromPath(path, other, GPCOperation::Intersection);
}

BezierPath pathFromDifferenceWithPath(const BezierPath &path, const BezierPath &other)
{
    return pathFromPath(path, other, GPCOperation::Difference);
}

BezierPath pathFromExclusiveOrWithPath(const BezierPath &path, const BezierPath &other)
{
    return pathFromPath(path, other, GPCOperation::ExclusiveOr);
}

bool intersectsPath(const BezierPath &path, const BezierPath &other)
{
    // Comparing bounds first spares distant paths the flattening and clipping.
    if (!platform::geom::intersects(path.bounds(), other.bounds()))
        return false;
    return !pathFromIntersectionWithPath(path, other).isEmpty();
}

} // namespace geometry
