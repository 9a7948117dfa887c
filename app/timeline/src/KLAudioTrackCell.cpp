/*
 * Draws an audio track's bar with its waveform. Levels come from the shared sample cache or, on a
 * miss, from a generator that answers through a callback; they are then turned into curve points
 * scaled by the track's volume. The points are kept for the width they were made for, and drawing
 * cuts out only the stretch in view. Until levels arrive, the bar is drawn without a wave.
 */
#include "app/timeline/KLAudioTrackCell.h"

#include "app/timeline/KLAudioWaveform.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movierender/KLAudioSampleGenerator.h"
#include "shared/movierender/KLAudioTrackSampleCache.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QColor rgb(double red, double green, double blue, double alpha)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

} // namespace

KLAudioTrackCell::KLAudioTrackCell(const std::shared_ptr<KLAudioTrack> &track) : KLMovieTimelineCell(track) {}

KLAudioTrackCell::~KLAudioTrackCell() = default;

std::shared_ptr<KLAudioTrack> KLAudioTrackCell::audioTrack() const
{
    // The constructor takes nothing but an audio track, which is what the unchecked cast relies
    // on.
    return std::static_pointer_cast<KLAudioTrack>(representedObject());
}

QColor KLAudioTrackCell::trackColor(qint64 childIndex)
{
    if (childIndex == 0)
        return rgb(0.49609375, 0.7421875, 0.859375, 0.7);
    if (childIndex == 1)
        return rgb(0.84375, 0.7421875, 0.55078125, 0.7);
    // Beyond the first two child indexes the wave is transparent, so only the band shows.
    return Qt::transparent;
}

QColor KLAudioTrackCell::trackStrokeColor(qint64 childIndex)
{
    if (childIndex == 0)
        return rgb(0.1484375, 0.62890625, 0.83203125, 1);
    if (childIndex == 1)
        return rgb(0.82421875, 0.625, 0.21875, 0.7);
    return Qt::transparent;
}

void KLAudioTrackCell::load(std::function<void()> done)
{
    const std::shared_ptr<KLAudioTrack> track = audioTrack();
    KLAudioTrackSampleCache &cache = KLAudioTrackSampleCache::sharedAudioSampleCache();
    // On a cache hit, done runs before load returns, so the caller must be ready for it by then.
    if (const KLAudioSampleInfo *cached = cache.audioSampleInfoForAudioTrack(track->timelineObjectId())) {
        setLevels(cached->audioSamples);
        done();
        return;
    }
    mGenerator = std::make_unique<KLAudioSampleGenerator>(track);
    // The answer may come after the cell has gone.
    std::weak_ptr<int> alive = mLifetime;
    // Done is moved into the callback. It runs after a read and after a failure, which leaves the
    // levels as they were, but not after a cancel or once the cell has gone.
    mGenerator->generateSamplesAtTimeInterval(kSampleInterval, [this, alive, done = std::move(done)](const KLAudioSampleGenerator::Levels &levels) {
        if (alive.expired())
            return;
        if (levels.outcome == KLAudioSampleGenerator::Outcome::Read) {
            // Stored under the track's id, so that a later cell for the same track finds them
            // without reading the audio again.
            KLAudioTrackSampleCache::sharedAudioSampleCache().addSamples(levels.values, levels.values.size(),
                                                                         audioTrack()->timelineObjectId());
            setLevels(levels.values);
        }
        if (levels.outcome != KLAudioSampleGenerator::Outcome::Cancelled)
            done();
    });
}

void KLAudioTrackCell::cancelLoading()
{
    if (mGenerator)
        mGenerator->cancel();
}

void KLAudioTrackCell::setLevels(const QList<double> &levels)
{
    mLevels = levels;
    // No real width is -1, so the next call of wavePoints rebuilds the points.
    mPointsWidth = -1;
}

double KLAudioTrackCell::volumeAt(double x) const
{
    const std::shared_ptr<KLAudioTrack> track = audioTrack();
    const double width = frame().width();
    // Maps x, counted from the bar's left edge, linearly to the track's real time: with start 5,
    // duration 10 and width 200, x = 50 gives 7.5. A bar without width uses the start time, which
    // avoids dividing by zero.
    const double time = track->realStartTime() + (width > 0 ? track->realDuration() * x / width : 0);
    return track->volumeLevelAtTime(time);
}

const QList<QPointF> &KLAudioTrackCell::wavePoints()
{
    if (mPointsWidth != frame().width()) {
        mPointsWidth = frame().width();
        mPoints = KLAudioWaveform::points(mLevels, mPointsWidth, frame().height(), [this](double x) { return volumeAt(x); });
    }
    return mPoints;
}

void KLAudioTrackCell::draw(QPainter &painter, const QRectF &visible)
{
    const std::shared_ptr<KLAudioTrack> track = audioTrack();
    QPainterPath band;
    band.addRoundedRect(frame(), kCornerRadius, kCornerRadius);
    painter.fillPath(band, track->volume() == 0 ? QColor(Qt::gray) : QColor::fromRgbF(39 / 255.0F, 92 / 255.0F, 31 / 255.0F));
    const QList<QPointF> &points = wavePoints();
    if (points.isEmpty())
        return;
    // The points in view, with one more on either side for the curve.
    const double from = visible.left() - frame().left();
    const double to = visible.right() - frame().left();
    const auto byX = [](const QPointF &point, double x) { return point.x() < x; };
    // The binary search needs points in ascending x, as KLAudioWaveform makes them. If the view
    // starts between points 4 and 5, the search finds 5 and the stretch starts at 3.
    const auto first = std::max(points.begin(), std::lower_bound(points.begin(), points.end(), from, byX) - 2);
    const auto last = std::min(points.end(), std::lower_bound(points.begin(), points.end(), to, byX) + 2);
    if (last - first < 2)
        return;
    QList<QPointF> shown(first, last);
    // Both ends are dropped to the base line, so that the closing edge runs along the bottom
    // instead of slanting across the wave.
    shown.prepend(QPointF(shown.first().x(), 0));
    shown.append(QPointF(shown.last().x(), 0));
    painter.save();
    painter.setClipPath(band, Qt::IntersectClip);
    // The wave's heights count upwards from 0, so the origin moves to the bar's bottom left corner
    // and the y axis is flipped.
    painter.translate(frame().left(), frame().bottom());
    painter.scale(1, -1);
    const QPainterPath wave = KLAudioWaveform::path(shown);
    const qint64 index = track->childIndex();
    painter.fillPath(wave, trackColor(index));
    painter.setPen(QPen(trackStrokeColor(index), 1));
    painter.drawPath(wave);
    painter.restore();
}
