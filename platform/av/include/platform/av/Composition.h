#pragma once

#include "platform/av/CompositionTrack.h"

#include <QSizeF>

#include <vector>

namespace platform {

// A movie made of pieces of other movies: tracks of segments, each a range
// of a source track placed at a composition time (CompositionTrack). Made
// and edited as data, without decoding; a CompositionReader or a Player
// reads the media through it. A value: copies are independent, and share
// only the (read-only) source assets.
//
// Track identifiers are given in order, from 1; one asked for is taken when
// it is free. Pointers to tracks stay valid until a track is added or removed.
class Composition
{
public:
    QSizeF naturalSize() const { return mNaturalSize; }
    void setNaturalSize(const QSizeF &size) { mNaturalSize = size; }

    const std::vector<CompositionTrack> &tracks() const { return mTracks; }
    QList<const CompositionTrack *> tracksWithKind(MediaKind kind) const;
    CompositionTrack *track(int trackId);
    const CompositionTrack *track(int trackId) const;
    // A new empty track; its identifier.
    int addTrack(MediaKind kind, int preferredTrackId = 0);
    void removeTrack(int trackId);

    // The end of the longest track.
    MediaTime duration() const;

    // Every video and audio track of the asset, over the range, at the time:
    // each into a track of its kind (the first ones not yet filled by this
    // call, new ones when there are none), the other tracks pushed on by the
    // range where they reach past the time. False when nothing went in.
    bool insertTimeRange(const MediaTimeRange &range, const std::shared_ptr<const MediaAsset> &asset, const MediaTime &at);
    // These apply to every track (the first to those reaching past its start).
    void insertEmptyTimeRange(const MediaTimeRange &range);
    void removeTimeRange(const MediaTimeRange &range);
    void scaleTimeRange(const MediaTimeRange &range, const MediaTime &duration);

private:
    QSizeF mNaturalSize;
    std::vector<CompositionTrack> mTracks;
    int mLastTrackId = 0;
};

} // namespace platform
