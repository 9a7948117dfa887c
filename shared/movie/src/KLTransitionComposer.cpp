/*
 * Supplies the still frames that a transition between two clips needs and records the time span it
 * covers. compose walks the movie's transition instructions: for each side it finds the clip,
 * lengthens or rebuilds that clip's picture track, and stores the span in the clip's track info.
 * prepareTransition handles the transitions of one clip and records no span. Tracks are looked up
 * by the ids in the track info, so those must be set beforehand.
 */
#include "shared/movie/KLTransitionComposer.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieComposer.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"

#include <algorithm>

using platform::Composition;
using platform::CompositionTrack;
using platform::MediaKind;
using platform::MediaTime;
using platform::MediaTimeRange;

namespace {

std::shared_ptr<KLMovieClip> clipWithIdentifier(const KLMovieTimeManager &manager, const QString &identifier)
{
    return std::dynamic_pointer_cast<KLMovieClip>(manager.queries().timelineObjectWithIdentifier(identifier));
}

CompositionTrack *videoTrackOf(Composition &composition, const KLMovieClip &clip)
{
    return clip.trackInfo() ? composition.track(clip.trackInfo()->baseVideoTrackId) : nullptr;
}

const CompositionTrack *firstTrack(const Composition &composition, MediaKind kind)
{
    const QList<const CompositionTrack *> tracks = composition.tracksWithKind(kind);
    return tracks.isEmpty() ? nullptr : tracks.first();
}

// Replaces the named span and keeps the other one.
void recordSpan(const KLMovieClip &clip, bool atStart, const MediaTimeRange &span)
{
    if (!clip.trackInfo())
        return;
    // The clip is const, but its track info is reached through a pointer, so this writes into
    // state that outlives the call.
    KLTrackInfo::TransitionSpans &spans = clip.trackInfo()->timeRanges[clip.trackInfo()->baseVideoTrackId];
    (atStart ? spans.start : spans.end) = span;
}

} // namespace

// Copies the track's own last frame behind its end and stretches the copy to the hold. With a
// track of 10 s at 25 frames a second and a hold of 2 s, the frame from 9.96 s is copied to 10 s
// and scaled from 0.04 s to 2 s, so the track ends at 12 s.
void KLTransitionComposer::holdLastFrame(CompositionTrack &track, const MediaTime &hold)
{
    const MediaTime end = track.timeRange().duration;
    const MediaTime frame = track.minFrameDuration();
    track.insertTimeRange({ end - frame, frame }, track, end);
    track.scaleTimeRange({ end, frame }, hold);
}

// Rebuilds the track as a still of the clip's first frame followed by its media, and returns where
// the media begins. The still ends at `at + hold` even when its start is cut off: -0.5 s with a
// hold of 1 s gives a still from 0 to 0.5 s, then the media.
MediaTime KLTransitionComposer::holdFirstFrame(CompositionTrack &track, const Composition &clipMedia, const MediaTime &at,
                                               const MediaTime &hold) const
{
    // Everything goes, including a tail held on this track earlier, and the track stays empty when
    // the clip has no video.
    track.removeTimeRange(track.timeRange());
    const CompositionTrack *video = firstTrack(clipMedia, MediaKind::Video);
    if (!video)
        return at + hold;
    // A lead-in longer than the time before the clip starts at zero: a track
    // never reaches before the composition's start.
    const MediaTime from = std::max(at, MediaTime(0));
    const MediaTime frame = video->minFrameDuration();
    track.insertTimeRange({ MediaTime(0), frame }, *video, from);
    track.scaleTimeRange({ from, frame }, at + hold - from);
    const MediaTime mediaStart = track.timeRange().duration;
    track.insertTimeRange(video->timeRange(), *video, mediaStart);
    return mediaStart;
}

// The clip's media alone, laid from time zero with its cuts taken out, as the source for held
// first frames and delayed sound. Without media it has a size but no tracks.
Composition KLTransitionComposer::compositionForClip(const KLMovieClip &clip) const
{
    Composition composition;
    composition.setNaturalSize(mTimeManager.finalProjectBounds().isEmpty() ? mTimeManager.originalProjectBounds().size()
                                                                           : mTimeManager.finalProjectBounds().size());
    const std::shared_ptr<platform::MediaAsset> media = clip.asset() ? clip.asset()->avAsset() : nullptr;
    if (!media || media->tracks().isEmpty())
        return composition;
    for (const MediaKind kind : { MediaKind::Video, MediaKind::Audio }) {
        QList<platform::MediaTrack> tracks = media->tracksWithKind(kind);
        if (kind == MediaKind::Video)
            tracks = tracks.mid(0, 1);
        for (const platform::MediaTrack &track : tracks)
            KLMovieComposer::addSecondaryTrack(track, media, *composition.track(composition.addTrack(kind)), MediaTime(0));
    }
    // The cuts are asked for relative to zero because the media was laid there, not at the clip's
    // place in the movie.
    for (const MediaTimeRange &range : KLMovieComposer(mTimeManager).cutRanges(clip, MediaTime(0)))
        composition.removeTimeRange(range);
    return composition;
}

void KLTransitionComposer::compose(Composition &composition) const
{
    for (const auto &instruction : mTimeManager.queries().transitionInstructions()) {
        if (instruction->endTransition() && instruction->endTransition()->alignmentType() == KLMovieTransitionObject::kEndAlignment)
            composeEnd(composition, *instruction);
        if (instruction->beginTransition() && instruction->beginTransition()->alignmentType() == KLMovieTransitionObject::kBeginAlignment)
            composeStart(composition, *instruction);
    }
}

// With no other side, the transition plays over the clip's own ending and nothing is held: an end
// at 10 s and a duration of 1 s record 9 to 10 s. With both sides the span is 9 to 11 s, and the
// held frame supplies the picture after 10 s.
void KLTransitionComposer::composeEnd(Composition &composition, const KLMovieTransitionInstruction &instruction) const
{
    const auto &transition = *instruction.endTransition();
    const std::shared_ptr<KLMovieClip> clip = clipWithIdentifier(mTimeManager, transition.parentTimelineObjectId());
    if (!clip)
        return;
    const double duration = transition.duration();
    const MediaTime end = KLMovieComposer::timeOf(clip->realEndTime());
    if (!instruction.beginTransition()) {
        recordSpan(*clip, false, { end - KLMovieComposer::timeOf(duration), KLMovieComposer::timeOf(duration) });
        return;
    }
    if (CompositionTrack *track = videoTrackOf(composition, *clip))
        holdLastFrame(*track, KLMovieComposer::timeOf(2 * duration));
    recordSpan(*clip, false, { end - KLMovieComposer::timeOf(duration), KLMovieComposer::timeOf(2 * duration) });
}

// With no other side, a start at 10 s and a duration of 1 s record 10 to 11 s. With both sides the
// span is 9 to 11 s: the still fills 9 to 10 s and the media keeps its start at 10 s, so the sound
// tracks need no move.
void KLTransitionComposer::composeStart(Composition &composition, const KLMovieTransitionInstruction &instruction) const
{
    const auto &transition = *instruction.beginTransition();
    const std::shared_ptr<KLMovieClip> clip = clipWithIdentifier(mTimeManager, transition.parentTimelineObjectId());
    if (!clip)
        return;
    const double duration = transition.duration();
    const MediaTime start = KLMovieComposer::timeOf(clip->realStartTime());
    if (!instruction.endTransition()) {
        recordSpan(*clip, true, { start, KLMovieComposer::timeOf(duration) });
        return;
    }
    const MediaTime leadIn = start - KLMovieComposer::timeOf(duration);
    if (CompositionTrack *track = videoTrackOf(composition, *clip))
        holdFirstFrame(*track, compositionForClip(*clip), leadIn, KLMovieComposer::timeOf(duration));
    recordSpan(*clip, true, { leadIn, KLMovieComposer::timeOf(2 * duration) });
}

void KLTransitionComposer::prepareTransition(Composition &composition, const KLMovieClip &clip) const
{
    for (const auto &transition : clip.transitions()) {
        const auto instruction = mTimeManager.queries().timelineInstructionWithInstructionIdentifier(transition->instructionID());
        if (!instruction)
            continue;
        // Still frames are needed just when the instruction has the opposite side too; a one-sided
        // transition changes nothing here.
        if (transition->alignmentType() == KLMovieTransitionObject::kEndAlignment && instruction->beginTransition()) {
            if (CompositionTrack *track = videoTrackOf(composition, clip))
                holdLastFrame(*track, KLMovieComposer::timeOf(transition->duration()));
        } else if (transition->alignmentType() == KLMovieTransitionObject::kBeginAlignment && instruction->endTransition()) {
            prepareStart(composition, clip, transition->duration());
        }
    }
}

// The clip's picture and sound start one transition later, behind its held
// first frame.
void KLTransitionComposer::prepareStart(Composition &composition, const KLMovieClip &clip, double duration) const
{
    const Composition media = compositionForClip(clip);
    // Stands when the clip has no video track here; otherwise the start of the rebuilt picture
    // replaces it, so that sound and picture begin together.
    MediaTime mediaStart = KLMovieComposer::timeOf(duration);
    if (CompositionTrack *track = videoTrackOf(composition, clip))
        mediaStart = holdFirstFrame(*track, media, MediaTime(0), KLMovieComposer::timeOf(duration));
    if (clip.trackInfo())
        for (const qint32 trackId : clip.trackInfo()->audioTrackIds)
            composition.removeTrack(trackId);
    if (!KLMovieComposer(mTimeManager).usesSoundOf(clip))
        return;
    for (const CompositionTrack *audio : media.tracksWithKind(MediaKind::Audio))
        composition.track(composition.addTrack(MediaKind::Audio))->insertTimeRange(audio->timeRange(), *audio, mediaStart);
}
