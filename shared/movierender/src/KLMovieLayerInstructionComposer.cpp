/*
 * Turns the movie's timeline into a single instruction that spans the whole composition. Its track
 * list starts with one base track per video track, followed by the transition tracks and then the
 * zoom tracks, which refer to their video track through baseSourceID. Timeline objects are read
 * from the time manager, while the instruction carries a frozen copy of the movie; the last step
 * links the two by mapping video track ids to clip positions in that copy.
 */
#include "shared/movierender/KLMovieLayerInstructionComposer.h"

#include "shared/movierender/KLTransitionTrack.h"
#include "shared/movierender/KLZoomAnimationTrack.h"
#include "shared/movierender/KLZoomTransformTrack.h"

#include "shared/movie/KLFrozenMovie.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTrackInfo.h"

#include "platform/av/Composition.h"
#include "platform/av/CompositionTrack.h"

namespace {

// Zoom tracks count in milliseconds.
constexpr qint32 kZoomTimescale = 1000;

// Turns seconds into the zoom timescale, so 2.5 seconds becomes 2500 units.
platform::MediaTime zoomTime(double seconds)
{
    return platform::MediaTime::fromSeconds(seconds, kZoomTimescale);
}

// Gives null when the transition lacks this side or the object found is not a clip;
// addTransitionTracks then skips the side.
std::shared_ptr<KLMovieClip> clipNamed(const KLMovieTimeManager &manager, const KLMovieTransitionObject *side)
{
    if (!side)
        return nullptr;
    return std::dynamic_pointer_cast<KLMovieClip>(manager.queries().timelineObjectWithIdentifier(side->parentTimelineObjectId()));
}

// The side's track: the span the transition composer recorded on the clip
// for it (zero when it recorded none).
std::shared_ptr<const KLTransitionTrack> sideTrack(const KLMovieClip &clip, const KLMovieTransitionObject &side,
                                                   quint64 alignment)
{
    auto track = std::make_shared<KLTransitionTrack>();
    track->alignmentType = alignment;
    track->transitionType = side.transitionType();
    if (const std::shared_ptr<KLTrackInfo> info = clip.trackInfo()) {
        track->baseSourceID = info->baseVideoTrackId;
        const KLTrackInfo::TransitionSpans spans = info->timeRanges.value(info->baseVideoTrackId);
        const std::optional<platform::MediaTimeRange> span = alignment == KLTransitionTrack::kEndingSide ? spans.end : spans.start;
        track->instructionRange = span.value_or(platform::MediaTimeRange());
    }
    return track;
}

} // namespace

QList<std::shared_ptr<KLCustomCompositionInstruction>>
KLMovieLayerInstructionComposer::layerInstructionsForComposition(const platform::Composition &composition) const
{
    // An empty composition gets no instruction at all, rather than one with an empty range.
    if (composition.duration().seconds() <= 0)
        return {};
    KLCustomCompositionInstruction::Tracks tracks;
    for (const platform::CompositionTrack *video : composition.tracksWithKind(platform::MediaKind::Video)) {
        auto base = std::make_shared<KLInstructionTrack>();
        base->baseSourceID = video->trackId();
        base->instructionRange = video->timeRange();
        tracks.append(base);
    }
    addTransitionTracks(tracks);
    addZoomTracks(tracks);
    auto instruction = std::make_shared<KLCustomCompositionInstruction>(
        mTimeManager.frozenCopy(), platform::MediaTimeRange { platform::MediaTime(0), composition.duration() });
    instruction->setRenderTracks(std::move(tracks));
    // Needs the finished instruction, since it walks the clips of the frozen movie held there.
    mapClipTracks(*instruction);
    return { instruction };
}

void KLMovieLayerInstructionComposer::addTransitionTracks(KLCustomCompositionInstruction::Tracks &tracks) const
{
    for (const std::shared_ptr<KLMovieTransitionInstruction> &transition : mTimeManager.queries().transitionInstructions()) {
        const KLMovieTransitionObject *ending = transition->endTransition().get();
        const KLMovieTransitionObject *beginning = transition->beginTransition().get();
        if (const std::shared_ptr<KLMovieClip> clip = clipNamed(mTimeManager, ending))
            tracks.append(sideTrack(*clip, *ending, KLTransitionTrack::kEndingSide));
        if (const std::shared_ptr<KLMovieClip> clip = clipNamed(mTimeManager, beginning))
            tracks.append(sideTrack(*clip, *beginning, KLTransitionTrack::kBeginningSide));
    }
}

// Gives each zoom two tracks: one for the movement and one that holds the scale reached. Factors
// multiply within a clip and start again at 1.0 for the next. In a clip from 0 to 10 s, a zoom of
// 2 over 2 to 3 s and one of 1.5 over 5 to 6 s give a hold of 2 from 3 to 5 s and a hold of 3 from
// 6 to 10 s.
void KLMovieLayerInstructionComposer::addZoomTracks(KLCustomCompositionInstruction::Tracks &tracks) const
{
    for (const std::shared_ptr<KLMovieClip> &clip : mTimeManager.queries().movieClips()) {
        double reached = 1.0;
        std::shared_ptr<KLZoomTransformTrack> hold;
        for (const std::shared_ptr<KLMovieAnimation> &animation : mTimeManager.queries().sortedAnimationObjectsForClip(*clip)) {
            const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animation);
            const auto parent = zoom ? std::dynamic_pointer_cast<KLMovieClip>(zoom->parentTimelineObject()) : nullptr;
            if (!parent)
                continue;
            const qint32 trackId = parent->trackInfo() ? parent->trackInfo()->baseVideoTrackId : 0;
            auto moving = std::make_shared<KLZoomAnimationTrack>();
            moving->instructionRange = { zoomTime(zoom->realStartTime()), zoomTime(zoom->duration()) };
            moving->zoomAnimationType = zoom->zoomType();
            moving->baseSourceID = trackId;
            // The movement starts from the product reached so far, while zoomFactor is this zoom's
            // own value.
            moving->prevZoomFactor = reached;
            moving->zoomFactor = zoom->zoomValue();
            moving->zoomRect = zoom->zoomCanvasRect();
            tracks.append(moving);
            // The earlier zoom is held until this one begins.
            if (hold)
                hold->instructionRange.duration = zoomTime(zoom->realStartTime() - hold->instructionRange.start.seconds());
            reached *= zoom->zoomValue();
            hold = std::make_shared<KLZoomTransformTrack>();
            // Until a later zoom cuts it short, the hold runs to the end of the clip: 10 - (3 - 0)
            // = 7 s for the first zoom above.
            const double heldFor = parent->realDuration() - (zoom->realEndTime() - parent->realStartTime());
            hold->instructionRange = { zoomTime(zoom->realEndTime()), zoomTime(heldFor) };
            hold->baseSourceID = trackId;
            hold->zoomFactor = reached;
            hold->zoomRect = zoom->zoomCanvasRect();
            // The list shares this object with hold, so shortening it on the next pass also
            // changes the appended track.
            tracks.append(hold);
        }
    }
}

void KLMovieLayerInstructionComposer::mapClipTracks(KLCustomCompositionInstruction &instruction) const
{
    const QList<KLFrozenMovie::Clip> &clips = instruction.movie()->clips();
    for (qsizetype index = 0; index < clips.size(); ++index) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(
            mTimeManager.queries().timelineObjectWithIdentifier(clips[index].identifier));
        // Clips without track info stay unmapped. The index is the clip's position in the frozen
        // movie.
        if (clip && clip->trackInfo())
            instruction.setClipOfTrack(clip->trackInfo()->baseVideoTrackId, index);
    }
}
