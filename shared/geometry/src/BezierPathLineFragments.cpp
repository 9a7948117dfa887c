/*
 * Finds where a horizontal line runs inside a path and turns those runs into rectangles for lines
 * of text. The path is flattened first, and each segment is intersected with the line at y. The
 * sorted crossings are cut to an even count, so callers read them in pairs of a left and a right
 * edge. One caller stacks rows down the whole path and keeps the bands whose corners lie inside
 * it, while the other answers a single proposed rectangle and what remains to its right.
 */
#include "shared/geometry/BezierPathLineFragments.h"

#include "shared/geometry/GeometryFunctions.h"

#include "GeometryLogging.h"
#include "PathElements.h"
#include "PathWalker.h"

#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
namespace geom = platform::geom;

namespace {

// The flatness the crossing search flattens curves to.
constexpr qreal kCrossingFlatness = 5.0;

// Tests the corners one unit in from the edges, because a band's own corners usually lie on the
// outline, where containment could go either way.
bool cornersInside(const BezierPath &path, const QRectF &rect)
{
    const QRectF r = geom::inset(rect, 1.0, 1.0);
    return path.containsPoint({ geom::minX(r), geom::minY(r) }) && path.containsPoint({ geom::maxX(r), geom::minY(r) })
        && path.containsPoint({ geom::minX(r), geom::maxY(r) }) && path.containsPoint({ geom::maxX(r), geom::maxY(r) });
}

// The bands between the previous row's runs and this row's, as the rows'
// entries pair up (both lists are non-empty).
void appendBands(QList<QRectF> &rects, const BezierPath &path, const QList<QPointF> &previous,
                 const QList<QPointF> &row, qreal y, qreal lineHeight)
{
    // Both lists have even sizes, so wrapping the shorter one with the modulo keeps left edges at
    // even j and right edges at odd j. The band takes the narrower run: with previous at 10 and 90
    // and row at 20 and 80, left becomes 20 and the width 80 - 20 = 60.
    const qsizetype count = std::max(previous.size(), row.size());
    qreal left = 0.0;
    for (qsizetype j = 0; j < count; ++j) {
        const qreal a = previous[j % previous.size()].x();
        const qreal b = row[j % row.size()].x();
        if (j % 2 == 0) {
            left = std::max(a, b);
            continue;
        }
        const QRectF candidate = NormalizedRect({ left, y, std::min(a, b) - left, lineHeight });
        if (cornersInside(path, candidate))
            rects.append(candidate);
    }
}

// The crossings of the horizontal line at y with `flat`, the path flattened
// for the search, sorted by x and cut to an even count; `bounds` are the
// path's own.
QList<QPointF> crossingsAtY(const BezierPath &flat, const QRectF &bounds, qreal y)
{
    if (flat.isEmpty() || y < geom::minY(bounds) || y > geom::minY(bounds) + bounds.height())
        return {};
    // The margin of one unit keeps crossings that rounding puts just outside the bounds, and the
    // search line reaches one unit further still on both sides.
    const QRectF grown = geom::inset(bounds, -1.0, -1.0);
    const QPointF lineStart(geom::minX(grown) - 1.0, y);
    const QPointF lineEnd(geom::maxX(grown) + 1.0, y);

    QList<QPointF> crossings;
    geometry::PathWalker walker(flat);
    while (walker.next()) {
        if (walker.type() == PathElement::MoveTo)
            continue;
        const QPointF crossing = Intersection2(walker.to(), walker.from(), lineStart, lineEnd);
        const bool crosses = crossing.x() != kNoIntersection.x() || crossing.y() != kNoIntersection.y();
        if (crosses && geom::containsPoint(grown, crossing))
            crossings.append(crossing);
    }
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const QPointF &a, const QPointF &b) { return SortPointsHorizontally(a, b) < 0; });
    // An unpaired crossing would leave a run without a right edge, so the rightmost one is
    // dropped.
    if (crossings.size() % 2 == 1)
        crossings.removeLast();
    return crossings;
}

} // namespace

int SortPointsHorizontally(const QPointF &a, const QPointF &b)
{
    if (a.x() < b.x())
        return -1;
    return a.x() > b.x() ? 1 : 0;
}

namespace geometry {

QList<QPointF> intersectingPointsWithHorizontalLineAtY(const BezierPath &path, qreal y)
{
    return crossingsAtY(flattenedAt(path, kCrossingFlatness), path.bounds(), y);
}

QList<QRectF> lineFragmentRectsForFixedLineheight(const BezierPath &path, qreal lineHeight)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // heights.
    if (!(lineHeight > 0.0)) {
        qCCritical(lcGeometry, "lineheight must be positive and greater than 0");
        return {};
    }
    const QRectF bounds = path.bounds();
    // With a height of 100 and a lineHeight of 30 this gives 3 + 1 = 4, so i runs from 1 to 3 and
    // the bands start 0, 30 and 60 below the top.
    const qreal rows = std::floor(bounds.height() / lineHeight) + 1.0;
    // Every row searches the same flattened copy.
    const BezierPath flat = flattenedAt(path, kCrossingFlatness);
    QList<QRectF> rects;
    // Searched one unit below the top edge, where a line would merely graze the outline, though
    // the first band still starts at the edge itself.
    QList<QPointF> previous = crossingsAtY(flat, bounds, geom::minY(bounds) + 1.0);
    qreal previousY = geom::minY(bounds);
    for (qint64 i = 1; i < rows; ++i) {
        const qreal y = geom::minY(bounds) + static_cast<qint32>(i) * lineHeight;
        const QList<QPointF> row = crossingsAtY(flat, bounds, y);
        if (!row.isEmpty()) {
            // A row after rows without crossings has nothing to pair with.
            if (!previous.isEmpty())
                appendBands(rects, path, previous, row, previousY, lineHeight);
            // An empty row leaves the earlier crossings in place but still advances previousY.
            previous = row;
        }
        previousY = y;
    }
    return rects;
}

// Passing the returned remaining rectangle back in as proposed finds the next run on the same
// line. The result spans the full run and isn't clipped to the proposed width.
QRectF lineFragmentRectForProposedRect(
    const BezierPath &path, const QRectF &proposed, QRectF *remaining, qreal datumOffset)
{
    // Maps -0.5 to the top of the proposed rectangle, 0 to its middle and 0.5 to its bottom,
    // clamping values beyond either end.
    const qreal fraction = datumOffset < -0.5 ? 0.0 : std::min(datumOffset, 0.5) + 0.5;
    const QList<QPointF> crossings
        = intersectingPointsWithHorizontalLineAtY(path, geom::minY(proposed) + fraction * proposed.height());
    for (qsizetype k = 0; k + 1 < crossings.size(); k += 2) {
        const qreal left = crossings[k].x();
        const qreal right = crossings[k + 1].x();
        if (left < geom::minX(proposed))
            continue;
        if (remaining)
            *remaining = { right, proposed.y(), proposed.width(), proposed.height() };
        return { left, proposed.y(), right - left, proposed.height() };
    }
    if (remaining)
        *remaining = geom::zeroRect();
    return geom::zeroRect();
}

} // namespace geometry
