#pragma once

#include "shared/movierender/KLInstructionTrack.h"

#include "platform/av/MediaTimeRange.h"

#include <QHash>
#include <QList>

#include <memory>

class KLFrozenMovie;

// What the compositor draws over the whole movie: the render tracks, in the
// order they are drawn, and the movie's frozen copy they are drawn from,
// with the composition track that carries each clip. Filled by the
// instruction composer, then only read.
class KLCustomCompositionInstruction
{
public:
    using Tracks = QList<std::shared_ptr<const KLInstructionTrack>>;

    KLCustomCompositionInstruction(std::shared_ptr<const KLFrozenMovie> movie, const platform::MediaTimeRange &timeRange);

    const std::shared_ptr<const KLFrozenMovie> &movie() const { return mMovie; }
    const platform::MediaTimeRange &timeRange() const { return mTimeRange; }
    const Tracks &renderTracks() const { return mRenderTracks; }
    void setRenderTracks(Tracks tracks) { mRenderTracks = std::move(tracks); }
    // Image annotations drawn from the reduced copies beside their files.
    bool shouldOptimizeImageDrawing() const { return mShouldOptimizeImageDrawing; }
    void setShouldOptimizeImageDrawing(bool optimize) { mShouldOptimizeImageDrawing = optimize; }

    // The index in movie()->clips() of the clip whose base video track is
    // the composition track; -1 for a track of no clip (the filler).
    qsizetype clipIndexOfTrack(qint32 trackId) const { return mClipOfTrack.value(trackId, -1); }
    void setClipOfTrack(qint32 trackId, qsizetype clipIndex) { mClipOfTrack.insert(trackId, clipIndex); }

private:
    std::shared_ptr<const KLFrozenMovie> mMovie;
    platform::MediaTimeRange mTimeRange;
    Tracks mRenderTracks;
    bool mShouldOptimizeImageDrawing = false;
    QHash<qint32, qsizetype> mClipOfTrack;
};
