#pragma once

#include "platform/av/MediaAsset.h"
#include "platform/av/MediaTimeRange.h"
#include "platform/av/MediaTrack.h"

#include <QList>

#include <memory>

namespace platform {

// One piece of a composition track: a range of a source track placed at a
// range of composition time, or an empty range (no asset) that plays
// nothing. Where the two ranges differ in length the source is stretched or
// squeezed evenly; a range of one frame stretched is that frame held.
struct CompositionSegment
{
    // Null for an empty range.
    std::shared_ptr<const MediaAsset> asset;
    MediaTrack sourceTrack;
    // In the source track's time: from the start of its movie.
    MediaTimeRange source;
    MediaTimeRange target;

    bool isEmpty() const { return !asset; }
    // The source time shown at a composition time within the target range.
    MediaTime sourceTimeAt(const MediaTime &compositionTime) const;
};

// A track of a composition: its identifier and kind, and the segments that
// make it, one after another from time zero without gaps (a gap is an empty
// segment). Edits are exact in media time; an edit that would leave no
// change (an empty range, a source track of another kind) is refused.
class CompositionTrack
{
public:
    CompositionTrack(int trackId, MediaKind kind) : mTrackId(trackId), mKind(kind) {}

    int trackId() const { return mTrackId; }
    MediaKind kind() const { return mKind; }
    const QList<CompositionSegment> &segments() const { return mSegments; }
    // From zero to the end of the last segment.
    MediaTimeRange timeRange() const;
    // The segment covering the time (its start included, its end not); null
    // outside the track.
    const CompositionSegment *segmentAt(const MediaTime &time) const;

    // Of the first source track: the pictures' size, their turn, the
    // shortest frame and the frame rate; empty or zero without one.
    QSize naturalSize() const;
    QTransform preferredTransform() const;
    MediaTime minFrameDuration() const;
    double nominalFrameRate() const;

    // Inserts the range of the source track (in its own time) at the time,
    // pushing what lies after it later; a time beyond the end is reached
    // with an empty range first. The part of the range outside the source
    // track plays nothing. False, and no change, for an empty range, a track
    // of another kind or a range that misses the source track.
    bool insertTimeRange(const MediaTimeRange &range, const std::shared_ptr<const MediaAsset> &asset,
                         const MediaTrack &sourceTrack, const MediaTime &at);
    // The same with the pieces of another composition track (or this one)
    // that the range covers.
    bool insertTimeRange(const MediaTimeRange &range, const CompositionTrack &source, const MediaTime &at);
    void insertEmptyTimeRange(const MediaTimeRange &range);
    // Takes the range out; what follows it moves earlier by what was taken.
    void removeTimeRange(const MediaTimeRange &range);
    // Stretches or squeezes what lies in the range to the duration; what
    // follows moves by the difference.
    void scaleTimeRange(const MediaTimeRange &range, const MediaTime &duration);

private:
    MediaTime end() const;
    // Makes a segment boundary at the time; the index of the first segment
    // that starts there or later.
    qsizetype splitAt(const MediaTime &time);
    void insertSegments(QList<CompositionSegment> pieces, const MediaTime &at);
    void shift(qsizetype from, const MediaTime &by);
    const CompositionSegment *firstSource() const;

    int mTrackId;
    MediaKind mKind;
    QList<CompositionSegment> mSegments;
};

} // namespace platform
