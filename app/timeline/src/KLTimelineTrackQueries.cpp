/*
 * Answers questions about the tracks view: which track lies under a point or cell, which cells a
 * track holds, and which index a new track would get. Two numberings are in play: a track's
 * position in the view's list, placeholders included, and the movie's trackIndex. Lookups that
 * find nothing return -1 or an empty result.
 */
#include "app/timeline/KLTimelineTrackQueries.h"

#include "app/timeline/KLTimelineAddonCells.h"
#include "app/timeline/KLTimelineTracksView.h"

#include "shared/movie/KLPrimaryTimelineObject.h"

#include <algorithm>

QRectF KLTimelineTrackQueries::frameOfTrack(qsizetype track) const
{
    if (track < 0 || track >= mView.tracks().size())
        return {};
    return mView.frameOfTrack(mView.tracks()[track]);
}

// Placeholders are easier to hit than their drawn band, reaching kPlaceholderReach further above
// and below.
QRectF KLTimelineTrackQueries::hitFrame(qsizetype track) const
{
    const QRectF frame = frameOfTrack(track);
    return isPlaceholder(track) ? frame.adjusted(0, -kPlaceholderReach, 0, kPlaceholderReach) : frame;
}

qsizetype KLTimelineTrackQueries::trackContainingPoint(const QPointF &point) const
{
    // Enlarged placeholders can overlap their neighbours; searching from the end lets the later
    // track win.
    for (qsizetype track = mView.tracks().size() - 1; track >= 0; --track)
        if (hitFrame(track).contains(point))
            return track;
    return -1;
}

qsizetype KLTimelineTrackQueries::trackContainingCell(const KLMovieTimelineCell &cell) const
{
    for (qsizetype track = mView.tracks().size() - 1; track >= 0; --track)
        if (hitFrame(track).intersects(cell.frame()))
            return track;
    return -1;
}

qsizetype KLTimelineTrackQueries::trackWithIndex(qint64 trackIndex) const
{
    const auto &tracks = mView.tracks();
    for (qsizetype track = 0; track < tracks.size(); ++track)
        if (tracks[track].trackIndex == trackIndex)
            return track;
    return -1;
}

bool KLTimelineTrackQueries::isPlaceholder(qsizetype track) const
{
    return track >= 0 && track < mView.tracks().size() && mView.tracks()[track].isPlaceholder();
}

qint64 KLTimelineTrackQueries::trackIndexOf(qsizetype track) const
{
    return track >= 0 && track < mView.tracks().size() ? mView.tracks()[track].trackIndex : -1;
}

QList<KLMovieTimelineCell *> KLTimelineTrackQueries::cellsOfTrack(qsizetype track) const
{
    QList<KLMovieTimelineCell *> cells;
    if (track < 0 || isPlaceholder(track))
        return cells;
    const qint64 index = trackIndexOf(track);
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : mView.cells()) {
        // Background music belongs to no track.
        if (dynamic_cast<const KLBackGroundMusicCell *>(cell.get()))
            continue;
        // Cuts, transitions and other add-ons are not primary objects and drop out here.
        const auto *object = dynamic_cast<const KLPrimaryTimelineObject *>(cell->representedObject().get());
        if (object && object->trackIndex() == index)
            cells.append(cell.get());
    }
    // The order comes from the current frames, so the cells must have been laid out; cells at the
    // same x keep the view's order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const KLMovieTimelineCell *first, const KLMovieTimelineCell *second) { return first->frame().x() < second->frame().x(); });
    return cells;
}

// Counts the real tracks before the placeholder. In the list placeholder, track, placeholder,
// track, position 2 has one real track before it, so below is 0 and the result is 1. Position 0
// gives 0, except for an annotation, which can't open the lowest track.
std::optional<qint64> KLTimelineTrackQueries::trackIndexOpenedBy(qsizetype placeholder, bool forAnnotation) const
{
    qint64 below = -1;
    for (qsizetype track = 0; track < placeholder && track < mView.tracks().size(); ++track)
        if (!isPlaceholder(track))
            ++below;
    if (forAnnotation && below == -1)
        return std::nullopt;
    return below + 1;
}
