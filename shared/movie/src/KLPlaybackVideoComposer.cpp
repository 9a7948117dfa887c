/*
 * Builds a playback composition for one timeline track, then the instructions that say what is
 * drawn at each moment. composition() gives each clip with video a track of its own and notes the
 * track id under the clip's identifier. videoComposition() reads those notes, so it has to run
 * after composition(), with the same track index and the composition that call returned.
 */
#include "shared/movie/KLPlaybackVideoComposer.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieComposer.h"
#include "shared/movie/KLMovieTimeManager.h"

#include <algorithm>
#include <cmath>

using platform::Composition;
using platform::CompositionTrack;
using platform::LayerInstruction;
using platform::MediaKind;
using platform::MediaTime;
using platform::MediaTimeRange;
using platform::VideoCompositionInstruction;

namespace {

// From the first to the end of the last piece of media in the track.
MediaTimeRange mediaSpanOf(const CompositionTrack &track)
{
    std::optional<MediaTime> start;
    MediaTime end;
    for (const platform::CompositionSegment &segment : track.segments()) {
        // Leading gaps and the padding that composition() appends are empty segments; counting
        // them would stretch the span beyond the media. Empty 0–2, media 2–5, empty 5–10 gives
        // 2–5.
        if (segment.isEmpty())
            continue;
        if (!start)
            start = segment.target.start;
        end = segment.target.end();
    }
    return start ? MediaTimeRange::fromStartToEnd(*start, end) : MediaTimeRange();
}

void appendGap(QList<VideoCompositionInstruction> &instructions, const MediaTime &from, const MediaTime &to)
{
    // An instruction with no layers stands for a stretch where no clip is shown. Equal or reversed
    // times add nothing.
    if (to > from)
        instructions.append({ MediaTimeRange::fromStartToEnd(from, to), {} });
}

} // namespace

Composition KLPlaybackVideoComposer::composition(qint64 trackIndex)
{
    // Track ids belong to one composition, so entries from an earlier call must not survive.
    mTracksInfo.clear();
    Composition composition;
    composition.setNaturalSize(mTimeline.finalProjectBounds().isEmpty() ? mTimeline.originalProjectBounds().size()
                                                                        : mTimeline.finalProjectBounds().size());
    const MediaTime playLength = KLMovieComposer::timeOf(mTimeline.queries().playerDuration());
    const KLMovieComposer composer(mTimeline);
    for (const std::shared_ptr<KLMovieClip> &clip : mTimeline.queries().clipsForTrack(trackIndex)) {
        const std::shared_ptr<platform::MediaAsset> media = clip->asset() ? clip->asset()->avAsset() : nullptr;
        const auto video = media ? KLMediaUtility::videoTrack(*media) : std::nullopt;
        if (!video)
            continue;
        const int trackId = composition.addTrack(MediaKind::Video);
        CompositionTrack &track = *composition.track(trackId);
        const MediaTime at = KLMovieComposer::timeOf(clip->realStartTime());
        KLMovieComposer::addSecondaryTrack(*video, *clip, track, at);
        // Needs the media already in the track, and may change its length, so the end is measured
        // only afterwards.
        composer.removeEditTimeRange(track, *clip, at);
        const MediaTime end = track.timeRange().end();
        // Pads short tracks so that they last as long as the player's duration.
        if (end < playLength)
            track.insertEmptyTimeRange({ end, playLength - end });
        mTracksInfo.insert(clip->timelineObjectId(), trackId);
    }
    return composition;
}

platform::VideoComposition KLPlaybackVideoComposer::videoComposition(qint64 trackIndex, const Composition &composition) const
{
    platform::VideoComposition videoComposition = platform::VideoComposition::fromProperties(composition);
    videoComposition.renderSize = composition.naturalSize().toSize();
    // The guard keeps the default frame duration when no rate is known, and avoids a division by
    // zero.
    if (const int rate = int(expectedFrameRate()); rate > 0)
        videoComposition.frameDuration = MediaTime(1, rate);
    QList<VideoCompositionInstruction> instructions;
    // End of the time already described. Instructions run on from here without overlap: clips at
    // 2–5 and 4–8 in a composition of 10 give a gap 0–2, clips 2–5 and 5–8, and a gap 8–10.
    MediaTime covered(0);
    for (const std::shared_ptr<KLMovieClip> &clip : mTimeline.queries().clipsForTrack(trackIndex)) {
        // A clip that composition() skipped has no entry and falls back to id 0; a null track gets
        // an empty span.
        const CompositionTrack *track = composition.track(mTracksInfo.value(clip->timelineObjectId(), 0));
        const MediaTimeRange span = track ? mediaSpanOf(*track) : MediaTimeRange();
        const MediaTime start = std::max(span.start, covered);
        if (span.end() <= start)
            continue;
        appendGap(instructions, covered, start);
        // The asset can be dereferenced because composition() registers a track only for clips
        // whose asset has video.
        const QSizeF shown = KLMediaUtility::naturalVideoSize(*clip->asset()->avAsset());
        LayerInstruction layer(track->trackId());
        // Width and height scale separately to fill the frame: 1000×1000 media in a 1920×1080
        // composition gets factors 1.92 and 1.08.
        layer.setTransform(QTransform::fromScale(composition.naturalSize().width() / shown.width(),
                                                 composition.naturalSize().height() / shown.height()),
                           MediaTime(0));
        instructions.append({ MediaTimeRange::fromStartToEnd(start, span.end()), { layer } });
        covered = span.end();
    }
    appendGap(instructions, covered, composition.duration());
    videoComposition.instructions = instructions;
    return videoComposition;
}

// Highest nominal rate among the video tracks of all movie clips in the timeline, not just the
// composed track; 0 when there are none.
double KLPlaybackVideoComposer::expectedFrameRate() const
{
    double rate = 0.0;
    for (const std::shared_ptr<KLMovieClip> &clip : mTimeline.queries().movieClips()) {
        const std::shared_ptr<platform::MediaAsset> media = clip->asset() ? clip->asset()->avAsset() : nullptr;
        for (const platform::MediaTrack &track : media ? media->tracksWithKind(MediaKind::Video) : QList<platform::MediaTrack>())
            rate = std::max(rate, track.nominalFrameRate);
    }
    return rate;
}
