#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

class KLMovieTimelineCell;
class KLTimelineTracksView;

// Which track of the tracks view holds a place or a cell, and which cells a
// track holds. Tracks are named by their position in the view's list
// (lowest first); −1 is none. A placeholder is hit two points above and below
// its band too, so that the thin band is easy to reach.
class KLTimelineTrackQueries
{
public:
    static constexpr double kPlaceholderReach = 2;

    explicit KLTimelineTrackQueries(const KLTimelineTracksView &view) : mView(view) {}

    qsizetype trackContainingPoint(const QPointF &point) const;
    qsizetype trackContainingCell(const KLMovieTimelineCell &cell) const;
    // The first track of that track index (−1: the first placeholder).
    qsizetype trackWithIndex(qint64 trackIndex) const;
    bool isPlaceholder(qsizetype track) const;
    qint64 trackIndexOf(qsizetype track) const;
    QRectF frameOfTrack(qsizetype track) const;
    // The cells of the track's own objects (clips, annotations, audio clips), sorted by x.
    QList<KLMovieTimelineCell *> cellsOfTrack(qsizetype track) const;
    // The track index a placeholder opens: one above the content tracks
    // below it. None for an annotation with no content track below (the
    // lowest track holds clips).
    std::optional<qint64> trackIndexOpenedBy(qsizetype placeholder, bool forAnnotation) const;

private:
    QRectF hitFrame(qsizetype track) const;

    const KLTimelineTracksView &mView;
};
