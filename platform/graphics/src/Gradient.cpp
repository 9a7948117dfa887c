#include "platform/graphics/Gradient.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// How close, relative to its radius, a focal circle may come to the centre
// circle before Qt's radial gradient grows unsteady.
constexpr qreal kFocusMargin = 1.0e-3;

constexpr GradientDrawingOptions kBothEnds = GradientDrawingOption::DrawsBeforeStartLocation | GradientDrawingOption::DrawsAfterEndLocation;

// The farthest distance from `point` to any corner of `bounds`.
qreal farthestDistance(const QPointF &point, const QRectF &bounds)
{
    qreal farthest = 0.0;
    for (const QPointF &corner :
         { bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight() })
        farthest = std::max(farthest, QLineF(point, corner).length());
    return farthest;
}

struct Circle
{
    QPointF center;
    qreal radius;
};

// The convex hull of two discs, which is also the union of the discs blended
// between them.
QPainterPath hullOfDiscs(const Circle &a, const Circle &b)
{
    QPainterPath path;
    const qreal distance = QLineF(a.center, b.center).length();
    if (distance + a.radius <= b.radius || distance + b.radius <= a.radius) {
        const Circle &larger = a.radius >= b.radius ? a : b;
        path.addEllipse(larger.center, larger.radius, larger.radius);
        return path;
    }
    // Outer tangents touch both circles where the normal makes the angle
    // ±theta with the line of centres.
    const qreal phi = std::atan2(b.center.y() - a.center.y(), b.center.x() - a.center.x());
    const qreal theta = std::acos(std::clamp((a.radius - b.radius) / distance, -1.0, 1.0));
    const auto pointOn = [](const Circle &c, qreal angle) {
        return c.center + QPointF(c.radius * std::cos(angle), c.radius * std::sin(angle));
    };
    const auto box = [](const Circle &c) {
        return QRectF(c.center.x() - c.radius, c.center.y() - c.radius, 2 * c.radius,
                      2 * c.radius);
    };
    // QPainterPath measures arc angles in degrees with y pointing down, so a
    // turn by +alpha here is a turn by -alpha there.
    const qreal toDegrees = 180.0 / std::numbers::pi;
    path.moveTo(pointOn(a, phi + theta));
    path.arcTo(box(a), -(phi + theta) * toDegrees, -(2 * std::numbers::pi - 2 * theta) * toDegrees);
    path.lineTo(pointOn(b, phi - theta));
    path.arcTo(box(b), -(phi - theta) * toDegrees, -(2 * theta) * toDegrees);
    path.closeSubpath();
    return path;
}

// How far the blend parameter can run beyond a circle (radius `radius`,
// growing by `growth` and moving by `movement` per unit) before the circles
// either shrink to nothing or stop reaching points within `reach`.
qreal parameterReach(qreal radius, qreal growth, qreal movement, qreal reach)
{
    if (growth < 0.0)
        return radius / -growth;
    constexpr qreal kLongest = 1.0e6;
    const qreal relativeSpeed = std::abs(movement - growth);
    if (relativeSpeed * kLongest <= reach + radius)
        return kLongest;
    return 1.0 + (reach + radius) / relativeSpeed;
}

} // namespace

Gradient::Gradient(QList<GradientStop> stops, GradientInterpolation interpolation)
    : mStops(std::move(stops)), mInterpolation(interpolation)
{
    for (GradientStop &stop : mStops)
        stop.location = std::clamp(stop.location, 0.0, 1.0);
    std::stable_sort(mStops.begin(), mStops.end(),
                     [](const GradientStop &a, const GradientStop &b) {
                         return a.location < b.location;
                     });
}

Gradient::Gradient(const QColor &start, const QColor &end)
    : Gradient(QList<GradientStop> { { 0.0, start }, { 1.0, end } })
{
}

void Gradient::applyStops(QGradient &gradient) const
{
    // Qt keeps one stop per location, so stops that share a location are
    // spread apart by a hair, towards 0 where they sit at 1; each keeps its
    // colour and the change between them stays sharp.
    constexpr qreal kHair = 1.0e-6;
    QGradientStops stops;
    stops.reserve(mStops.size());
    for (const GradientStop &stop : mStops) {
        const qreal location = stops.isEmpty() ? stop.location
                                               : std::max(stop.location, stops.last().first + kHair);
        stops.append({ location, stop.color });
    }
    for (qsizetype i = stops.size() - 1; i >= 0; --i) {
        const qreal limit = i + 1 < stops.size() ? stops.at(i + 1).first - kHair : 1.0;
        stops[i].first = std::min(stops.at(i).first, limit);
    }
    if (stops.isEmpty())
        stops.append({ 0.0, Qt::transparent });
    gradient.setStops(stops);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setInterpolationMode(mInterpolation == GradientInterpolation::Straight
                                      ? QGradient::ComponentInterpolation
                                      : QGradient::ColorInterpolation);
}

QLinearGradient Gradient::linear(const QPointF &start, const QPointF &end) const
{
    QLinearGradient gradient(start, end);
    applyStops(gradient);
    return gradient;
}

QRadialGradient Gradient::radial(const QPointF &startCenter, qreal startRadius,
                                 const QPointF &endCenter, qreal endRadius) const
{
    // Qt blends from the focal circle (location 0) to the centre circle (1).
    // It paints nothing when the focal circle touches the centre circle from
    // inside, and is unsteady close to that; such a focal circle is drawn a
    // thousandth of the radius further in.
    QPointF focalCenter = startCenter;
    const QLineF fromCenter(endCenter, startCenter);
    const qreal room = endRadius - startRadius;
    const qreal margin = endRadius * kFocusMargin;
    if (fromCenter.length() > 0.0 && std::abs(fromCenter.length() - room) < margin)
        focalCenter = fromCenter.pointAt((room - margin) / fromCenter.length());
    QRadialGradient gradient(endCenter, endRadius, focalCenter, startRadius);
    applyStops(gradient);
    return gradient;
}

bool Gradient::paintsEverywhere(const QPointF &start, const QPointF &end, GradientDrawingOptions options)
{
    return options == kBothEnds && start != end;
}

bool Gradient::paintsEverywhere(const QPointF &startCenter, qreal startRadius, const QPointF &endCenter,
                                qreal endRadius, GradientDrawingOptions options)
{
    const qreal room = endRadius - std::max(startRadius, 0.0);
    return options == kBothEnds && room > 0.0
        && QLineF(startCenter, endCenter).length() < room - endRadius * kFocusMargin;
}

namespace {

std::optional<QBrush> brushIfInvertible(const QGradient &gradient, const AffineTransform &gradientToPath)
{
    const QTransform transform = gradientToPath.toQTransform();
    if (!transform.isInvertible())
        return std::nullopt;
    QBrush brush(gradient);
    brush.setTransform(transform);
    return brush;
}

} // namespace

std::optional<QBrush> Gradient::linearBrush(const QPointF &start, const QPointF &end, GradientDrawingOptions options,
                                            const AffineTransform &gradientToPath) const
{
    if (!paintsEverywhere(start, end, options))
        return std::nullopt;
    return brushIfInvertible(linear(start, end), gradientToPath);
}

std::optional<QBrush> Gradient::radialBrush(const QPointF &startCenter, qreal startRadius, const QPointF &endCenter,
                                            qreal endRadius, GradientDrawingOptions options,
                                            const AffineTransform &gradientToPath) const
{
    if (!paintsEverywhere(startCenter, startRadius, endCenter, endRadius, options))
        return std::nullopt;
    return brushIfInvertible(radial(startCenter, startRadius, endCenter, endRadius), gradientToPath);
}

std::optional<QPainterPath> Gradient::linearExtent(const QPointF &start, const QPointF &end,
                                                   GradientDrawingOptions options,
                                                   const QRectF &bounds)
{
    const QLineF axis(start, end);
    if (axis.length() == 0.0)
        return QPainterPath();
    const bool before = options.testFlag(GradientDrawingOption::DrawsBeforeStartLocation);
    const bool after = options.testFlag(GradientDrawingOption::DrawsAfterEndLocation);
    if (before && after)
        return std::nullopt;
    // A band across the axis, long and wide enough to cover the bounds.
    const qreal reach = farthestDistance(start, bounds) + axis.length();
    const QPointF along = (end - start) / axis.length();
    const QPointF across(-along.y(), along.x());
    const QPointF from = before ? start - along * reach : start;
    const QPointF to = after ? end + along * reach : end;
    QPainterPath band;
    band.addPolygon(QPolygonF({ from + across * reach, to + across * reach, to - across * reach,
                                from - across * reach }));
    band.closeSubpath();
    return band;
}

QPainterPath Gradient::radialExtent(const QPointF &startCenter, qreal startRadius,
                                    const QPointF &endCenter, qreal endRadius,
                                    GradientDrawingOptions options, const QRectF &bounds)
{
    startRadius = std::max(startRadius, 0.0);
    endRadius = std::max(endRadius, 0.0);
    const QPointF movement = endCenter - startCenter;
    const qreal speed = QLineF(startCenter, endCenter).length();
    const qreal growth = endRadius - startRadius;
    const auto circleAt = [&](qreal t) {
        return Circle { startCenter + movement * t, std::max(0.0, startRadius + growth * t) };
    };
    qreal first = 0.0;
    qreal last = 1.0;
    if (options.testFlag(GradientDrawingOption::DrawsBeforeStartLocation))
        first = -parameterReach(startRadius, -growth, speed,
                                farthestDistance(startCenter, bounds));
    if (options.testFlag(GradientDrawingOption::DrawsAfterEndLocation))
        last = 1.0 + parameterReach(endRadius, growth, speed, farthestDistance(endCenter, bounds));
    return hullOfDiscs(circleAt(first), circleAt(last));
}

} // namespace platform
