/*
 * Converts between zoom, width and duration for the timeline, and works out pointer times and
 * scroll steps near the edges. zoomToFit() and actualWidth() are inverses through the same ratio,
 * so a change to one formula needs the same change in the other.
 */
#include "shared/timeline/KLTimelineZoom.h"

#include "shared/values/KLValue.h"

#include <algorithm>

double KLTimelineZoom::zoomToFit(double visibleWidth, double duration)
{
    // Guards the division; 0 here means that no zoom can be worked out.
    if (duration <= 0 || visibleWidth <= 0)
        return 0;
    return visibleWidth * KLValue::timelineZoomToFitRatio() / duration;
}

double KLTimelineZoom::actualWidth(double zoom, double duration)
{
    if (duration <= 0)
        return 0;
    return zoom * duration / KLValue::timelineZoomToFitRatio();
}

double KLTimelineZoom::contentWidth(double zoom, double visibleWidth, double duration)
{
    // The content fills at least the visible width, however short the movie.
    return std::max(visibleWidth, actualWidth(zoom, duration));
}

double KLTimelineZoom::spannedDuration(double zoom, double visibleWidth, double duration)
{
    const double actual = actualWidth(zoom, duration);
    // A zero zoom or duration would divide by zero below.
    if (actual <= 0)
        return 0;
    return contentWidth(zoom, visibleWidth, duration) * (duration / KLValue::timelineZoomToFitRatio()) / actual;
}

QString KLTimelineZoom::label(double zoom)
{
    return QString::asprintf("%.1f%%", zoom);
}

std::optional<double> KLTimelineZoom::timeForPointer(double x, double viewWidth, double timeAtX, double duration)
{
    if (x <= 0 || x >= viewWidth)
        return std::nullopt;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires:
    // a duration of -3 clamps to 0.
    return std::clamp(timeAtX, 0.0, std::max(duration, 0.0));
}

QPointF KLTimelineZoom::autoScrollOffset(const QPointF &point, const QRectF &visible)
{
    // A point in a corner scrolls on both axes. In an area narrower than two bands a point can lie
    // in opposite bands, and the two steps cancel out.
    const auto inBand = [&point](const QRectF &band) { return band.contains(point); };
    const double right = visible.x() + visible.width();
    const double top = visible.y() + visible.height();
    QPointF offset;
    if (inBand(QRectF(right - kAutoScrollBand, visible.y(), kAutoScrollBand, visible.height())) || point.x() > right)
        offset.rx() += kAutoScrollStep;
    if (inBand(QRectF(visible.x(), visible.y(), kAutoScrollBand, visible.height())) || point.x() < visible.x())
        offset.rx() -= kAutoScrollStep;
    if (inBand(QRectF(visible.x(), top - kAutoScrollBand, visible.width(), kAutoScrollBand)) || point.y() > top)
        offset.ry() += kAutoScrollStep;
    if (inBand(QRectF(visible.x(), visible.y(), visible.width(), kAutoScrollBand)) || point.y() < visible.y())
        offset.ry() -= kAutoScrollStep;
    return offset;
}
