/*
 * Turns a list of levels into a smooth closed outline: points averages neighbouring levels into a
 * few points, and path runs a curve through them. Heights grow upwards from 0, so the caller flips
 * the axis.
 */
#include "app/timeline/KLAudioWaveform.h"

#include <algorithm>
#include <cmath>

QList<QPointF> KLAudioWaveform::points(const QList<double> &levels, double width, double height, const VolumeAt &volumeAt)
{
    if (width <= 0 || levels.isEmpty())
        return {};
    const qsizetype count = levels.size();
    const double widthScale = width / double(count);
    // Enough levels for about 8 points of width: 1000 levels over 400 points give 20 per bucket.
    // Rounding up keeps it at least 1, without which the loop would not advance.
    const auto bucket = qsizetype(std::ceil(8.0 * double(count) / width));
    const double top = kHeightShare * height;
    QList<QPointF> points { QPointF(0, 0) };
    for (qsizetype first = 0; first < count; first += bucket) {
        const qsizetype last = std::min(count, first + bucket);
        double sumX = 0;
        double sumY = 0;
        for (qsizetype i = first; i < last; ++i) {
            const double x = double(i) * widthScale;
            sumX += x;
            sumY += volumeAt(x) * levels[i];
        }
        // The last bucket may be short, so the average divides by what it really holds.
        const auto taken = double(last - first);
        points.append(QPointF(sumX / taken, (sumY / taken) * top / kTopLevel));
    }
    points.append(QPointF(width, 0));
    return points;
}

QPainterPath KLAudioWaveform::path(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    // A Catmull-Rom curve through the points, as cubic segments.
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        // At either end the missing neighbour is replaced by the end point itself.
        const QPointF &before = points[std::max<qsizetype>(i - 1, 0)];
        const QPointF &from = points[i];
        const QPointF &to = points[i + 1];
        const QPointF &after = points[std::min(i + 2, points.size() - 1)];
        path.cubicTo(from + (to - before) / 6.0, to - (after - from) / 6.0, to);
    }
    path.closeSubpath();
    return path;
}
