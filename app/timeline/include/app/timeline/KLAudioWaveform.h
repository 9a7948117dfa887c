#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

#include <functional>

// The waveform of an audio cell from its levels (0 to 20 each, one every
// sampling interval): the levels are taken in buckets of about one for every
// 8 points of width, each bucket's point the mean of its places and of its
// levels scaled by the volume at each place, full scale reaching 85 % of the
// cell's height. Sums keep their fractions, so low peaks stay. The points
// start and end on the baseline; the path is a smooth closed curve through
// them, y up from the baseline. A width of 0 or less, or no levels, gives
// no waveform.
class KLAudioWaveform
{
public:
    static constexpr double kTopLevel = 20;
    static constexpr double kHeightShare = 0.85;

    // The volume (0 to 1) at a place 0 … width of the cell.
    using VolumeAt = std::function<double(double x)>;

    static QList<QPointF> points(const QList<double> &levels, double width, double height, const VolumeAt &volumeAt);
    static QPainterPath path(const QList<QPointF> &points);
};
