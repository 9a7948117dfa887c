/*
 * Converts an arc given by its end points into cubic curves on a path. The centre is first found
 * in axes aligned with the ellipse, where the rotation drops out, and is then turned back into
 * path coordinates. The start and sweep angles are measured on the unit circle, cut into equal
 * steps, and each step's curve is mapped onto the ellipse. The path needs a current point before
 * the call, as the arc starts there.
 */
#include "SVGEllipticalArc.h"

#include "platform/graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The signed angle from u to v.
double angleBetween(const QPointF &u, const QPointF &v)
{
    return std::atan2(u.x() * v.y() - u.y() * v.x(), u.x() * v.x() + u.y() * v.y());
}

} // namespace

void SVGEllipticalArc::appendTo(platform::BezierPath &path) const
{
    const QPointF start = path.currentPoint();
    if (start == end)
        return;
    double rx = std::abs(radii.x());
    double ry = std::abs(radii.y());
    if (rx == 0.0 || ry == 0.0) {
        path.lineTo(end);
        return;
    }
    const double phi = xAxisRotation * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);

    // The start in the ellipse's own axes, relative to the chord's midpoint.
    const QPointF half = (start - end) / 2.0;
    const QPointF p(cosPhi * half.x() + sinPhi * half.y(), -sinPhi * half.x() + cosPhi * half.y());
    // Above 1, the ellipse is too small to span both ends. A reach of 4 doubles both radii, which
    // keeps their proportion and makes the ellipse just fit.
    const double reach = p.x() * p.x() / (rx * rx) + p.y() * p.y() / (ry * ry);
    if (reach > 1.0) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double px2 = p.x() * p.x(), py2 = p.y() * p.y();
    const double ratio = (rx2 * ry2 - rx2 * py2 - ry2 * px2) / (rx2 * py2 + ry2 * px2);
    // Two centres fit the ends, and the flags choose between them by sign. After scaling up, ratio
    // is 0 in theory but may round to just below it, so it is clamped before the root.
    const double coefficient = (largeArc == sweep ? -1.0 : 1.0) * std::sqrt(std::max(0.0, ratio));
    const QPointF centerInAxes(coefficient * rx * p.y() / ry, -coefficient * ry * p.x() / rx);
    const QPointF mid = (start + end) / 2.0;
    // From (10, 0) to (0, 10) with radii of 10 and only sweep set, p is (5, -5), ratio is 1 and
    // the centre comes out at (0, 0).
    const QPointF center(cosPhi * centerInAxes.x() - sinPhi * centerInAxes.y() + mid.x(),
                         sinPhi * centerInAxes.x() + cosPhi * centerInAxes.y() + mid.y());

    const QPointF from((p.x() - centerInAxes.x()) / rx, (p.y() - centerInAxes.y()) / ry);
    const QPointF to((-p.x() - centerInAxes.x()) / rx, (-p.y() - centerInAxes.y()) / ry);
    const double startAngle = angleBetween(QPointF(1, 0), from);
    double sweepAngle = angleBetween(from, to);
    // atan2() gives the shorter way round, so a full turn is added or taken off when its sign
    // disagrees with sweep: 90 degrees becomes -270 when sweep is off.
    if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * std::numbers::pi;
    else if (sweep && sweepAngle < 0)
        sweepAngle += 2 * std::numbers::pi;
    // Numbers beyond range leave no arc to draw (nor a segment count).
    if (!std::isfinite(sweepAngle) || !std::isfinite(startAngle))
        return;

    // Unit-circle curves, mapped onto the ellipse.
    platform::AffineTransform toEllipse;
    // Points are scaled to the radii first, then rotated, then moved to the centre, the reverse of
    // the order of these calls.
    toEllipse.translate(center.x(), center.y());
    toEllipse.rotateByRadians(phi);
    toEllipse.scale(rx, ry);
    // The small subtraction keeps a quarter turn that rounds slightly high from being cut in two.
    // Half a turn gives 2 segments.
    const int segments = std::max(1, int(std::ceil(std::abs(sweepAngle) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweepAngle / segments;
    // The control point distance for a unit circle, about 0.552 for a quarter turn.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < segments; ++i) {
        const double a = startAngle + i * step;
        const double b = a + step;
        const QPointF control1(std::cos(a) - k * std::sin(a), std::sin(a) + k * std::cos(a));
        const QPointF control2(std::cos(b) + k * std::sin(b), std::sin(b) - k * std::cos(b));
        // The last curve ends on the given end itself, so rounding leaves no gap before the next
        // path element.
        const QPointF segmentEnd = i + 1 == segments ? end : toEllipse.transformPoint(QPointF(std::cos(b), std::sin(b)));
        path.curveTo(segmentEnd, toEllipse.transformPoint(control1), toEllipse.transformPoint(control2));
    }
}
