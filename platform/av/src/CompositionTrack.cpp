/*
 * Keeps a track as a list of segments that follow one another from time 0 without holes; a gap is
 * a segment of its own, with no source. Edits work on whole segments: the list is first split at
 * the times concerned, then segments are inserted, removed or retimed, and what follows is shifted
 * to close up. Lookup by time and the track's length both rest on that order, so an edit must
 * leave the segments touching.
 */
#include "platform/av/CompositionTrack.h"

#include <algorithm>

namespace platform {

namespace {

CompositionSegment emptySegment(const MediaTimeRange &target)
{
    CompositionSegment segment;
    segment.target = target;
    return segment;
}

// The piece of the segment within the composition range (which it meets).
CompositionSegment pieceWithin(const CompositionSegment &segment, const MediaTimeRange &range)
{
    const MediaTimeRange target = segment.target.intersection(range);
    CompositionSegment piece = segment;
    piece.target = target;
    // The source is cut in proportion. A segment at 0–10 that plays source 20–25 gives, for the
    // range 4–6, source 22–23.
    if (!segment.isEmpty())
        piece.source = MediaTimeRange::fromStartToEnd(segment.sourceTimeAt(target.start), segment.sourceTimeAt(target.end()));
    return piece;
}

} // namespace

MediaTime CompositionSegment::sourceTimeAt(const MediaTime &compositionTime) const
{
    const MediaTime offset = compositionTime - target.start;
    // At the original speed the offset is used as it is, without any rounding.
    if (source.duration == target.duration)
        return source.start + offset;
    // Down: a time within a held frame never reaches the frame after it.
    return source.start + offset.scaled(source.duration, target.duration, MediaTime::Rounding::Down);
}

MediaTime CompositionTrack::end() const
{
    return mSegments.isEmpty() ? MediaTime(0) : mSegments.last().target.end();
}

MediaTimeRange CompositionTrack::timeRange() const
{
    return { MediaTime(0), end() };
}

const CompositionSegment *CompositionTrack::segmentAt(const MediaTime &time) const
{
    // Finds the first segment ending after the time, so a time on a boundary belongs to the later
    // one: with 0–5 and 5–8, time 5 gives the second. The check below turns away times before 0.
    // The pointer holds until the segments are next edited.
    const auto found = std::upper_bound(mSegments.cbegin(), mSegments.cend(), time,
                                        [](const MediaTime &t, const CompositionSegment &segment) { return t < segment.target.end(); });
    return found != mSegments.cend() && found->target.containsTime(time) ? &*found : nullptr;
}

const CompositionSegment *CompositionTrack::firstSource() const
{
    // Gaps at the start are skipped, so the track's size, transform and frame rate are those of
    // its first real media.
    const auto found = std::find_if(mSegments.cbegin(), mSegments.cend(), [](const CompositionSegment &segment) { return !segment.isEmpty(); });
    return found == mSegments.cend() ? nullptr : &*found;
}

QSize CompositionTrack::naturalSize() const
{
    const CompositionSegment *source = firstSource();
    return source ? source->sourceTrack.naturalSize : QSize();
}

QTransform CompositionTrack::preferredTransform() const
{
    const CompositionSegment *source = firstSource();
    return source ? source->sourceTrack.preferredTransform : QTransform();
}

MediaTime CompositionTrack::minFrameDuration() const
{
    const CompositionSegment *source = firstSource();
    return source ? source->sourceTrack.minFrameDuration : MediaTime();
}

double CompositionTrack::nominalFrameRate() const
{
    const CompositionSegment *source = firstSource();
    return source ? source->sourceTrack.nominalFrameRate : 0.0;
}

qsizetype CompositionTrack::splitAt(const MediaTime &time)
{
    for (qsizetype index = 0; index < mSegments.size(); ++index) {
        // A copy, because both halves are made from the whole segment while its place in the list
        // is being overwritten.
        const CompositionSegment segment = mSegments.at(index);
        // The time is a boundary already, so no segment of zero length is made. Splitting 0–10 at
        // 4 gives 0–4 and 4–10 and returns 1; a time at or past the track's end returns the number
        // of segments.
        if (segment.target.start >= time)
            return index;
        if (!segment.target.containsTime(time))
            continue;
        mSegments[index] = pieceWithin(segment, MediaTimeRange::fromStartToEnd(segment.target.start, time));
        mSegments.insert(index + 1, pieceWithin(segment, MediaTimeRange::fromStartToEnd(time, segment.target.end())));
        return index + 1;
    }
    return mSegments.size();
}

void CompositionTrack::shift(qsizetype from, const MediaTime &by)
{
    for (qsizetype index = from; index < mSegments.size(); ++index)
        mSegments[index].target.start += by;
}

// The pieces' targets count from zero; they go in at the time.
void CompositionTrack::insertSegments(QList<CompositionSegment> pieces, const MediaTime &at)
{
    const MediaTime trackEnd = end();
    // Inserting at 8 into a track that ends at 5 first adds a gap at 5–8, as the list may have no
    // holes.
    if (at > trackEnd)
        mSegments.append(emptySegment(MediaTimeRange::fromStartToEnd(trackEnd, at)));
    const qsizetype index = splitAt(at);
    MediaTime length(0);
    for (CompositionSegment &piece : pieces) {
        piece.target.start += at;
        length += piece.target.duration;
    }
    // Before the pieces go in, since they have their final times already. Inserting a length of 3
    // at 4 into 0–10 leaves 0–4, 4–7 and 7–13.
    shift(index, length);
    for (qsizetype offset = 0; offset < pieces.size(); ++offset)
        mSegments.insert(index + offset, pieces.at(offset));
}

bool CompositionTrack::insertTimeRange(const MediaTimeRange &range, const std::shared_ptr<const MediaAsset> &asset,
                                       const MediaTrack &sourceTrack, const MediaTime &at)
{
    if (range.isEmpty() || !asset || sourceTrack.kind != mKind)
        return false;
    // Where the media covers just part of the range, the rest is filled with gaps: range 0–10 of
    // media at 2–8 gives a gap of 2, 6 of media and a gap of 2. The inserted length is thus the
    // whole range, which keeps tracks filled from one asset in step.
    const MediaTimeRange media = range.intersection({ sourceTrack.start, sourceTrack.duration });
    if (media.isEmpty())
        return false;
    QList<CompositionSegment> pieces;
    if (media.start > range.start)
        pieces.append(emptySegment({ MediaTime(0), media.start - range.start }));
    CompositionSegment segment;
    segment.asset = asset;
    segment.sourceTrack = sourceTrack;
    segment.source = media;
    segment.target = { media.start - range.start, media.duration };
    pieces.append(segment);
    if (range.end() > media.end())
        pieces.append(emptySegment({ media.end() - range.start, range.end() - media.end() }));
    insertSegments(std::move(pieces), at);
    return true;
}

bool CompositionTrack::insertTimeRange(const MediaTimeRange &range, const CompositionTrack &source, const MediaTime &at)
{
    if (range.isEmpty() || source.mKind != mKind)
        return false;
    // Collected as copies before anything is changed, so a track can be inserted into itself.
    QList<CompositionSegment> pieces;
    for (const CompositionSegment &segment : source.mSegments) {
        if (segment.target.intersection(range).isEmpty())
            continue;
        CompositionSegment piece = pieceWithin(segment, range);
        piece.target.start -= range.start;
        pieces.append(piece);
    }
    if (pieces.isEmpty())
        return false;
    insertSegments(std::move(pieces), at);
    return true;
}

void CompositionTrack::insertEmptyTimeRange(const MediaTimeRange &range)
{
    if (!range.isEmpty())
        insertSegments({ emptySegment({ MediaTime(0), range.duration }) }, range.start);
}

void CompositionTrack::removeTimeRange(const MediaTimeRange &range)
{
    const MediaTimeRange removed = range.intersection(timeRange());
    if (removed.isEmpty())
        return;
    const qsizetype first = splitAt(removed.start);
    // This split falls after the first one, so the index in first stays right. Removing 4–6 from
    // 0–10 leaves 0–4 and a second piece moved from 6–10 to 4–8.
    const qsizetype last = splitAt(removed.end());
    mSegments.remove(first, last - first);
    shift(first, -removed.duration);
}

void CompositionTrack::scaleTimeRange(const MediaTimeRange &range, const MediaTime &duration)
{
    const MediaTimeRange scaled = range.intersection(timeRange());
    if (range.isEmpty() || scaled.isEmpty() || duration < MediaTime(0))
        return;
    // Measured by the whole range, not by the part within this track, so that tracks of different
    // length change by the same factor. Scaling 0–10 to 20 moves the end of a track of length 6 to
    // 12.
    const auto mapped = [&](const MediaTime &time) { return range.start + (time - range.start).scaled(duration, range.duration); };
    const qsizetype first = splitAt(scaled.start);
    const qsizetype last = splitAt(scaled.end());
    const MediaTime newEnd = mapped(scaled.end());
    for (qsizetype index = first; index < last; ++index) {
        MediaTimeRange &target = mSegments[index].target;
        // The start and end are mapped apart, so that neighbours which shared a boundary still
        // share it after rounding. The source stays as it was, which is what changes the speed.
        target = MediaTimeRange::fromStartToEnd(mapped(target.start), mapped(target.end()));
    }
    shift(last, newEnd - scaled.end());
    // A duration of 0, or rounding of a very short segment, leaves targets of no length.
    mSegments.removeIf([](const CompositionSegment &segment) { return segment.target.isEmpty(); });
}

} // namespace platform
