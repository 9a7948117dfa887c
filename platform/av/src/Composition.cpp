/*
 * Edits several tracks as one timeline. Each edit here is passed on to the tracks, which do the
 * cutting themselves; what is added is the choice of tracks and the rule that they stay in step,
 * so that sound and picture after an edit still meet at the same time. Tracks are named by id, and
 * the id is looked up anew for each use.
 */
#include "platform/av/Composition.h"

#include <algorithm>
#include <set>

namespace platform {

QList<const CompositionTrack *> Composition::tracksWithKind(MediaKind kind) const
{
    QList<const CompositionTrack *> found;
    for (const CompositionTrack &track : mTracks)
        if (track.kind() == kind)
            found.append(&track);
    return found;
}

CompositionTrack *Composition::track(int trackId)
{
    const auto found = std::find_if(mTracks.begin(), mTracks.end(), [trackId](const CompositionTrack &track) { return track.trackId() == trackId; });
    return found == mTracks.end() ? nullptr : &*found;
}

const CompositionTrack *Composition::track(int trackId) const
{
    return const_cast<Composition *>(this)->track(trackId);
}

int Composition::addTrack(MediaKind kind, int preferredTrackId)
{
    // The counter does not go down when a track is removed. With it at 5, a free preferred id of 9
    // is taken and the next track gets 10; a preferred id already in use gives 6.
    const int trackId = preferredTrackId > 0 && !track(preferredTrackId) ? preferredTrackId : mLastTrackId + 1;
    mLastTrackId = std::max(mLastTrackId, trackId);
    mTracks.emplace_back(trackId, kind);
    return trackId;
}

void Composition::removeTrack(int trackId)
{
    std::erase_if(mTracks, [trackId](const CompositionTrack &track) { return track.trackId() == trackId; });
}

MediaTime Composition::duration() const
{
    MediaTime longest(0);
    for (const CompositionTrack &track : mTracks)
        longest = std::max(longest, track.timeRange().end());
    return longest;
}

bool Composition::insertTimeRange(const MediaTimeRange &range, const std::shared_ptr<const MediaAsset> &asset, const MediaTime &at)
{
    if (!asset || range.isEmpty())
        return false;
    std::set<int> filled;
    for (const MediaTrack &source : asset->tracks()) {
        if (source.kind == MediaKind::Other)
            continue;
        // Two sound tracks of one asset must not land in the same track, so one filled in this
        // call is passed over.
        const auto free = std::find_if(mTracks.begin(), mTracks.end(), [&](const CompositionTrack &track) {
            return track.kind() == source.kind && !filled.contains(track.trackId());
        });
        const int trackId = free != mTracks.end() ? free->trackId() : addTrack(source.kind);
        if (track(trackId)->insertTimeRange(range, asset, source, at))
            filled.insert(trackId);
    }
    // A filled track grew by the whole range, so the others get a gap as long. One that ends by
    // then has nothing to move.
    for (CompositionTrack &track : mTracks)
        if (!filled.contains(track.trackId()) && track.timeRange().end() > at)
            track.insertEmptyTimeRange({ at, range.duration });
    return !filled.empty();
}

void Composition::insertEmptyTimeRange(const MediaTimeRange &range)
{
    for (CompositionTrack &track : mTracks)
        if (track.timeRange().end() > range.start)
            track.insertEmptyTimeRange(range);
}

void Composition::removeTimeRange(const MediaTimeRange &range)
{
    for (CompositionTrack &track : mTracks)
        track.removeTimeRange(range);
}

void Composition::scaleTimeRange(const MediaTimeRange &range, const MediaTime &duration)
{
    for (CompositionTrack &track : mTracks)
        track.scaleTimeRange(range, duration);
}

} // namespace platform
