#pragma once

#include "app/timeline/KLMovieTimelineCell.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <functional>
#include <memory>

class KLAudioSampleGenerator;
class KLAudioTrack;

// The cell of an audio clip: a rounded band (grey while the clip is muted)
// with the clip's waveform, its height following the clip's volume and
// volume levels, in the colours of the clip's place among its video clip's
// sound tracks. The levels come from the process's sample cache, else they
// are read once off the main thread and kept there. The waveform's points
// are made again when the width changes; a draw builds the curve of the
// points in view only, so a wide cell costs no more than a narrow one.
// Main thread.
class KLAudioTrackCell : public KLMovieTimelineCell
{
public:
    // A level every 10 ms.
    static constexpr double kSampleInterval = 0.01;

    explicit KLAudioTrackCell(const std::shared_ptr<KLAudioTrack> &track);
    ~KLAudioTrackCell() override;

    std::shared_ptr<KLAudioTrack> audioTrack() const;
    // From the cache at once, else read; `done` runs on the main thread
    // once the levels are in (or could not be read).
    void load(std::function<void()> done);
    // Ends a read under way; its levels are dropped.
    void cancelLoading();
    bool hasLevels() const { return !mLevels.isEmpty(); }
    // The waveform's points at the cell's width, x from the cell's left
    // edge and y up from its bottom edge.
    const QList<QPointF> &wavePoints();

    // The fill and outline of the waveform of a clip's sound track of that index.
    static QColor trackColor(qint64 childIndex);
    static QColor trackStrokeColor(qint64 childIndex);

    void draw(QPainter &painter, const QRectF &visible) override;

private:
    double volumeAt(double x) const;
    void setLevels(const QList<double> &levels);

    QList<double> mLevels;
    QList<QPointF> mPoints;
    double mPointsWidth = -1;
    std::unique_ptr<KLAudioSampleGenerator> mGenerator;
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};
