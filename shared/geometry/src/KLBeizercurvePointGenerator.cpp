/*
 * Samples cubic curves at even steps of the parameter t and collects the points as strings, one
 * curve after another in the same list.
 */
#include "shared/geometry/KLBeizercurvePointGenerator.h"

#include "platform/graphics/Geometry.h"

#include <algorithm>

KLBeizercurvePointGenerator::KLBeizercurvePointGenerator(int numberOfSegments)
    : mNumberOfSegments(std::max(numberOfSegments, 2))
{
}

void KLBeizercurvePointGenerator::addCurve(
    const QPointF &point1, const QPointF &controlPoint1, const QPointF &controlPoint2, const QPointF &point2)
{
    // Both ends are included, so 2 segments give 3 points, at t = 0, 0.5 and 1. A curve that
    // starts where the last one ended repeats that point.
    for (int k = 0; k <= mNumberOfSegments; ++k) {
        const qreal t = qreal(k) / mNumberOfSegments;
        const qreal u = 1.0 - t;
        const QPointF sample = u * u * u * point1 + 3.0 * u * u * t * controlPoint1 + 3.0 * u * t * t * controlPoint2
            + t * t * t * point2;
        mPathPoints.append(platform::geom::stringFromPoint(sample));
    }
}
