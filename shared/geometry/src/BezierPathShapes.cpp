/*
 * Builds closed outlines of simple shapes from a rectangle. Parallelograms, diamonds and
 * regular-looking polygons come from tables of vertices given as fractions of the rectangle, so
 * they stretch with it, while the star is computed from angles and two radii. The capsule shape is
 * made of two half circles, and the general rounded rectangle is left to another overload.
 */
#include "shared/geometry/BezierPathShapes.h"

#include "shared/geometry/BezierPathCurve.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::BezierPath;

namespace geometry {

namespace {

// The vertices at fractions of the rectangle, closed; `returnToStart` adds
// the line back to the first vertex before the close.
BezierPath polygonInRect(const QRectF &rect, const std::vector<QPointF> &fractions, bool returnToStart)
{
    BezierPath path;
    for (const QPointF &fraction : fractions) {
        // Fractions of 0 and 1 land on the rectangle's edges, so (0.5, 1) becomes the middle of
        // the edge at y + height.
        const QPointF vertex = MapPointToRect(fraction, rect);
        path.appendPoints(&vertex, 1);
    }
    if (returnToStart)
        path.lineTo(MapPointToRect(fractions.front(), rect));
    path.closePath();
    return path;
}

// The caller must keep sides between 3 and 10, as the index isn't checked here. The table is
// static, so the returned reference stays valid after the call.
const std::vector<QPointF> &polygonFractions(int sides)
{
    static const std::vector<QPointF> table[] = {
        { { 0, 1 }, { 1, 1 }, { 0.5, 0 } },
        { { 0.5, 1 }, { 1, 0.5 }, { 0.5, 0 }, { 0, 0.5 } },
        { { 0.5, 1 }, { 1, 0.5 }, { 0.75, 0 }, { 0.25, 0 }, { 0, 0.5 } },
        { { 0.25, 1 }, { 0.75, 1 }, { 1, 0.5 }, { 0.75, 0 }, { 0.25, 0 }, { 0, 0.5 } },
        { { 0.5, 1 }, { 1, 0.75 }, { 1, 0.25 }, { 0.75, 0 }, { 0.25, 0 }, { 0, 0.25 }, { 0, 0.75 } },
        { { 0.25, 1 }, { 0.75, 1 }, { 1, 0.75 }, { 1, 0.25 }, { 0.75, 0 }, { 0.25, 0 }, { 0, 0.25 }, { 0, 0.75 } },
        { { 0.375, 1 }, { 0.625, 1 }, { 0.875, 0.875 }, { 1, 0.5 }, { 0.875, 0.125 }, { 0.5, 0 }, { 0.125, 0.125 }, { 0, 0.5 }, { 0.125, 0.875 } },
        { { 0.375, 1 }, { 0.625, 1 }, { 0.875, 0.875 }, { 1, 0.5 }, { 0.875, 0.125 }, { 0.625, 0 }, { 0.375, 0 }, { 0.125, 0.125 }, { 0, 0.5 }, { 0.125, 0.875 } },
    };
    return table[sides - 3];
}

constexpr qreal kStarTurn = 0.9599310885968813; // 55°

} // namespace

BezierPath bezierPathWithParallelogramInRect(const QRectF &rect)
{
    return polygonInRect(rect, { { 0, 0 }, { 0.25, 1 }, { 1, 1 }, { 0.75, 0 } }, false);
}

BezierPath bezierPathWithDiamondInRect(const QRectF &rect)
{
    return polygonInRect(rect, { { 0.5, 0 }, { 1, 0.5 }, { 0.5, 1 }, { 0, 0.5 } }, false);
}

BezierPath bezierPathWithStarInRect(const QRectF &rect)
{
    // Absolute values let a rectangle with negative sides still give a positive radius. For 100 by
    // 60 the outer radius is 30 and the inner one 12.
    const qreal outer = std::min(std::abs(rect.width()), std::abs(rect.height())) * 0.5;
    const qreal inner = outer / 2.5;
    const QPointF centre = platform::geom::center(rect);
    BezierPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        // Ten steps of 36° alternate between the two radii, giving five tips at even i and five
        // notches at odd i.
        const qreal angle = i * (M_PI / 5.0);
        const QPointF vertex = centre + radius * QPointF(std::cos(angle), std::sin(angle));
        path.appendPoints(&vertex, 1);
    }
    path.closePath();
    path.transformUsingAffineTransform(platform::AffineTransform::rotation(kStarTurn));
    return path;
}

BezierPath bezierPathWithPolygonInRect(const QRectF &rect, int sides)
{
    // Side counts without a table entry give an empty path.
    if (sides < 3 || sides > 10)
        return {};
    return polygonInRect(rect, polygonFractions(sides), true);
}

BezierPath bezierPathWithRoundedRectInRect(const QRectF &rect)
{
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // With equal sides the two half circles would meet without a straight part, so a plain oval
    // does the same job.
    if (w == h)
        return BezierPath::withOvalInRect(rect);
    // Half the shorter side makes each end a full half circle. For a width of 40 and a height of
    // 100 the radius is 20 and the centres lie at y + 80 and y + 20.
    const qreal radius = std::min(w, h) * 0.5;
    BezierPath path;
    if (h > w) {
        path.moveTo({ x + w, y + radius });
        path.appendArc({ x + radius, y + h - radius }, radius, 0, 180);
        path.appendArc({ x + radius, y + radius }, radius, 180, 0);
    } else {
        // Starts on the edge at y, level with the point where the first arc begins at 270°, so the
        // stretch between them is straight.
        path.moveTo({ x + radius, y });
        path.appendArc({ x + w - radius, y + radius }, radius, 270, 90);
        path.appendArc({ x + radius, y + radius }, radius, 90, 270);
    }
    path.closePath();
    return path;
}

BezierPath bezierPathWithRoundedRect(const QRectF &rect, qreal radius)
{
    return bezierPathWithRoundedRect(rect, radius, 2 | 4 | 8 | 16);
}

} // namespace geometry
