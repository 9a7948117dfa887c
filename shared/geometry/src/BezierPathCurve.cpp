/*
 * Builds curved paths from simpler input: by fitting cubics to a path's points, by running a
 * smooth curve through a list of knots, or by rounding chosen corners of a rectangle. For the knot
 * curve, one function turns the knots into two lists of handles by solving a linear system once
 * per axis, and the path builder then joins knots and handles. Entry i of both lists belongs to
 * the segment from knot i to knot i + 1.
 */
#include "shared/geometry/BezierPathCurve.h"

#include "GeometryLogging.h"
#include "SinglePrecision.h"
#include "SmartCurveFitter.h"

#include "shared/geometry/KLBeizercurvePointGenerator.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"

#include <2geom/bezier-utils.h>

#include <algorithm>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::geom::pointFromString;
using platform::geom::stringFromPoint;

namespace {

// The most curves one fit yields.
constexpr unsigned kMaximumFittedCurves = 256;

} // namespace

BezierPath curveFitPath(const BezierPath &path, double error)
{
    BezierPath result;
    if (path.elementCount() <= 2) {
        result.appendPath(path);
        return result;
    }
    std::vector<Geom::Point> data;
    data.reserve(path.elementCount());
    std::array<QPointF, 3> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        path.elementAt(i, points);
        data.emplace_back(points[0].x(), points[0].y());
    }
    // The fitter writes four points for each curve, so the buffer must hold four times the limit
    // passed to it.
    std::vector<Geom::Point> fitted(4 * kMaximumFittedCurves);
    const int curves
        = Geom::bezier_fit_cubic_r(fitted.data(), data.data(), int(data.size()), error, kMaximumFittedCurves);
    const auto point = [&](int k) { return QPointF(fitted[k][Geom::X], fitted[k][Geom::Y]); };
    // A failed fit gives no positive count, and the result then stays an empty path.
    if (curves > 0)
        result.moveTo(point(0));
    // Curve k fills entries 4k to 4k + 3. The path already stands at its start, so only the other
    // three are used: curve 1 ends at entry 7 and has handles 5 and 6. curveTo() takes the end
    // point first.
    for (int k = 0; k < curves; ++k)
        result.curveTo(point(4 * k + 3), point(4 * k + 1), point(4 * k + 2));
    return result;
}

BezierPath smartCurveFitPath(const BezierPath &path, double error, double cornerAngle)
{
    return geometry::SmartCurveFitter(path, error, cornerAngle).result();
}

namespace geometry {

// A single knot gives a path of just a move, and no knots give an empty path. segmentPoints may be
// null; it is added to, not cleared.
BezierPath bezierPathPassingThroughPoints(
    const QStringList &knots, const QPointF &anchor, QStringList *segmentPoints, int segments)
{
    QStringList first, second;
    smoothCurveControlPointsFromKnots(knots, first, second);
    BezierPath path;
    QPointF previous;
    for (qsizetype i = 0; i < knots.size(); ++i) {
        const QPointF knot = pointFromString(knots[i]);
        if (path.isEmpty()) {
            path.moveTo(knot);
            previous = knot;
            continue;
        }
        const QPointF control1 = pointFromString(first.value(i - 1));
        const QPointF control2 = pointFromString(second.value(i - 1));
        path.curveTo(knot, control1, control2);
        // Only segments touching the anchor are sampled, so an inner anchor adds up to two points:
        // one from the segment arriving at it and one from the segment leaving it.
        if (segmentPoints && segments >= 2 && (previous == anchor || knot == anchor)) {
            KLBeizercurvePointGenerator generator(segments);
            generator.addCurve(previous, control1, control2, knot);
            if (generator.pathPoints().size() >= 2)
                segmentPoints->append(generator.pathPoints()[1]);
        }
        previous = knot;
    }
    return path;
}

void smoothCurveControlPointsFromKnots(
    const QStringList &knots, QStringList &firstControlPoints, QStringList &secondControlPoints)
{
    if (knots.size() < 2) {
        qCWarning(lcGeometry, "At least two knot points required");
        return;
    }
    QList<QPointF> k;
    for (const QString &knot : knots)
        k.append(pointFromString(knot));
    const qsizetype n = k.size() - 1;

    // With n == 1 the first and last rows of the system below would be the same row, so this case
    // is solved directly. Knots at 0 and 9 give handles at 3 and 6.
    if (n == 1) {
        // One segment: a straight line with its handles at the thirds.
        const QPointF f = (2.0 * k[0] + k[1]) / 3.0;
        firstControlPoints.append(stringFromPoint(f));
        secondControlPoints.append(stringFromPoint(2.0 * f - k[0]));
        return;
    }

    QList<double> rhsX(n), rhsY(n);
    const auto setRhs = [&](qsizetype i, const QPointF &value) {
        rhsX[i] = value.x();
        rhsY[i] = value.y();
    };
    // The rows ask for equal first and second derivatives where segments meet and a zero second
    // derivative at both ends. On one axis, knots 0, 3, 6 give right-hand sides 6 and 15.
    setRhs(0, k[0] + 2.0 * k[1]);
    for (qsizetype i = 1; i < n - 1; ++i)
        setRhs(i, 4.0 * k[i] + 2.0 * k[i + 1]);
    setRhs(n - 1, (8.0 * k[n - 1] + k[n]) / 2.0);

    const QList<double> x = getFirstControlPoints(rhsX);
    const QList<double> y = getFirstControlPoints(rhsY);
    QList<QPointF> f(n);
    // Rounding comes before the second handles are derived, so that both lists rest on the same
    // values.
    for (qsizetype i = 0; i < n; ++i)
        f[i] = QPointF(roundedToSinglePrecision(x[i]), roundedToSinglePrecision(y[i]));
    for (qsizetype i = 0; i < n; ++i) {
        // An inner second handle mirrors the next first handle about the knot between them. For
        // knots 0, 3, 6 with first handles 1 and 4, the second handles are 2 and 5.
        const QPointF g = i < n - 1 ? 2.0 * k[i + 1] - f[i + 1] : (k[n] + f[n - 1]) / 2.0;
        firstControlPoints.append(stringFromPoint(f[i]));
        secondControlPoints.append(stringFromPoint(g));
    }
}

// Solves the tridiagonal system with 2, 4, … 4, 3.5 on the diagonal and 1 beside it, by forward
// elimination and back substitution. Sides 6 and 15 first give 3 and 4, and the backward pass
// turns the 3 into 3 - 0.5 * 4 = 1.
QList<double> getFirstControlPoints(const QList<double> &rhs)
{
    const qsizetype m = rhs.size();
    QList<double> x(m), t(m);
    if (m == 0)
        return x;
    const auto r = [&](qsizetype i) { return roundedToSinglePrecision(rhs[i]); };
    double b = 2.0;
    x[0] = r(0) / b;
    // The pivot b starts at 2 and is at least 3 afterwards, so the divisions never meet zero.
    for (qsizetype i = 1; i < m; ++i) {
        t[i] = 1.0 / b;
        b = (i < m - 1 ? 4.0 : 3.5) - t[i];
        x[i] = (r(i) - x[i - 1]) / b;
    }
    // This must run from the last row to the first, as each row needs the finished value of the
    // one after it.
    for (qsizetype i = m - 1; i >= 1; --i)
        x[i - 1] -= t[i] * x[i];
    return x;
}

BezierPath bezierPathWithRoundedRect(const QRectF &rect, qreal cornerRadius, int cornerType)
{
    const qreal w = rect.width(), h = rect.height();
    // Two arcs have to fit along the shorter side: a 100 by 40 rectangle asked for radius 30 gets
    // 20.
    const qreal r = std::min(cornerRadius, std::min(w, h) / 2.0);
    BezierPath path;
    // Each corner: the arc about its centre, or the square corner point.
    const auto corner = [&](int bit, const QPointF &centre, qreal startAngle, qreal endAngle, const QPointF &square) {
        if (cornerType & bit)
            path.appendArc(centre, r, startAngle, endAngle, true);
        else
            path.lineTo(square);
    };
    // The outline is laid out with its corner at the origin and shifted into place at the end. In
    // cornerType, bit 2 rounds the corner at (0, h), 4 the one at (w, h), 16 the one at (w, 0) and
    // 8 the one at (0, 0); a cleared bit leaves that corner square.
    path.moveTo({ 0, r });
    path.lineTo({ 0, h - r });
    corner(2, { r, h - r }, 180, 90, { 0, h });
    path.lineTo({ w - r, h });
    corner(4, { w - r, h - r }, 90, 0, { w, h });
    path.lineTo({ w, r });
    corner(16, { w - r, r }, 0, 270, { w, 0 });
    path.lineTo({ r, 0 });
    corner(8, { r, r }, 270, 180, { 0, 0 });
    path.closePath();
    path.transformUsingAffineTransform(platform::AffineTransform::translation(rect.x(), rect.y()));
    return path;
}

} // namespace geometry
