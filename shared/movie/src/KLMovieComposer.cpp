/*
 * Builds media compositions from the timeline for playback and for export. For playback a filler
 * movie is stretched to the play length, so the composition supplies the running time and the
 * clips' own media is not in it. For export each clip's video and sound go into new tracks with
 * the cuts taken out, then transitions, background music and a closing filler are added in that
 * order. The track ids made for a clip are recorded in its track info. Composing reads the
 * timeline but writes that info back to the clips.
 */
#include "shared/movie/KLMovieComposer.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTransitionComposer.h"

#include "platform/foundation/Bundle.h"

using platform::Composition;
using platform::CompositionTrack;
using platform::MediaAsset;
using platform::MediaKind;
using platform::MediaTime;
using platform::MediaTimeRange;

MediaTime KLMovieComposer::timeOf(double seconds)
{
    // Clip and cut times share one timescale, so sums and differences of them stay on the same
    // grid.
    return MediaTime::fromSeconds(seconds, KLMovieTimeManager::kTimeScale);
}

std::shared_ptr<const MediaAsset> KLMovieComposer::missingAsset()
{
    // Built on first use and shared by all later callers.
    static const auto filler = std::make_shared<const MediaAsset>(platform::Bundle::mainBundle().pathForResource(QStringLiteral("missing"), QStringLiteral("mp4")));
    return filler;
}

Composition KLMovieComposer::clockComposition(qint32 timescale) const
{
    Composition composition;
    composition.setNaturalSize(mTimeline.originalProjectBounds().size());
    const auto filler = missingAsset();
    const MediaTimeRange whole { MediaTime(0), filler->duration() };
    composition.insertTimeRange(whole, filler, MediaTime(0));
    // The filler's whole length is stretched or squeezed to the play length, whatever the filler's
    // own duration.
    composition.scaleTimeRange(whole, MediaTime::fromSeconds(mTimeline.queries().playerDuration(), timescale));
    return composition;
}

Composition KLMovieComposer::mainPlayerComposition() const
{
    Composition composition = clockComposition(KLMovieTimeManager::kTimeScale);
    addBgMusicTrackToComposition(composition, MediaTime(0));
    return composition;
}

const Composition &KLMovieComposer::recompose()
{
    // The returned reference is good until the next call, which replaces the stored composition.
    return mComposition.emplace(clockComposition(1000));
}

const Composition &KLMovieComposer::exportComposition()
{
    Composition composition;
    composition.setNaturalSize(mTimeline.originalProjectBounds().size());
    for (const std::shared_ptr<KLMovieClip> &clip : mTimeline.queries().movieClips())
        compose(composition, *clip, false);
    // Runs after the loop, when the tracks of all clips exist.
    KLTransitionComposer(mTimeline).compose(composition);
    // compose() sets the natural size to that of each clip's media, so a crop size has to be
    // applied after the clips.
    if (!mTimeline.finalProjectBounds().isEmpty())
        composition.setNaturalSize(mTimeline.finalProjectBounds().size());
    // The music is measured against the duration reached so far; the filler added next does not
    // lengthen it.
    addBgMusicTrackToComposition(composition, MediaTime(0));
    fillToPlayLength(composition);
    return mExportComposition.emplace(std::move(composition));
}

// Annotations can outlast the last clip: the filler runs from the end of the
// media to the play length, in a track of its own, which belongs to no clip
// and so covers the whole canvas.
void KLMovieComposer::fillToPlayLength(Composition &composition) const
{
    const MediaTime playLength = timeOf(mTimeline.queries().playerDuration());
    const MediaTime end = composition.duration();
    const auto filler = missingAsset();
    const auto video = KLMediaUtility::videoTrack(*filler);
    if (playLength <= end || !video)
        return;
    CompositionTrack &track = *composition.track(composition.addTrack(MediaKind::Video));
    addSecondaryTrack(*video, filler, track, end);
    // The range is exactly what was just inserted. With media ending at 10 seconds and a play
    // length of 13, the filler sits at 10 and is scaled to 3 seconds.
    track.scaleTimeRange({ end, filler->duration() }, playLength - end);
}

// The first sound object keyed to the clip decides for all its sound: hidden means silent. A clip
// with no such object keeps its sound.
bool KLMovieComposer::usesSoundOf(const KLMovieClip &clip) const
{
    for (const std::shared_ptr<KLAudioTrack> &audio : mTimeline.queries().audioTracks())
        if (audio->keyTimelineObjectId() == clip.timelineObjectId())
            return !audio->isHidden();
    return true;
}

Composition &KLMovieComposer::compose(Composition &composition, KLMovieClip &clip, bool atZeroTime) const
{
    const std::shared_ptr<MediaAsset> media = clip.asset() ? clip.asset()->avAsset() : nullptr;
    if (media)
        composition.setNaturalSize(KLMediaUtility::naturalVideoSize(*media));
    const bool withSound = usesSoundOf(clip);
    const MediaTime at = atZeroTime ? MediaTime(0) : timeOf(clip.realStartTime());
    if (!media || media->tracks().isEmpty())
        return composition;
    if (const auto video = KLMediaUtility::videoTrack(*media)) {
        const int trackId = composition.addTrack(MediaKind::Video);
        auto info = std::make_shared<KLTrackInfo>();
        info->baseVideoTrackId = trackId;
        // A fresh info object drops the track ids of an earlier composition.
        clip.setTrackInfo(info);
        const MediaTime end = composition.duration();
        // When the clip starts later than everything composed so far, a filler goes in at the
        // current end, in a separate track.
        if (at != MediaTime(0) && end < at) {
            const auto filler = missingAsset();
            if (const auto fillerVideo = KLMediaUtility::videoTrack(*filler))
                addSecondaryTrack(*fillerVideo, filler, *composition.track(composition.addTrack(MediaKind::Video)), end);
        }
        addVideoTrack(*video, media, *composition.track(trackId), at);
        // The cuts are taken out after inserting, since their ranges are positions in the
        // composition track.
        removeEditTimeRange(*composition.track(trackId), clip, at);
    }
    if (!withSound)
        return composition;
    for (const platform::MediaTrack &audio : media->tracksWithKind(MediaKind::Audio)) {
        const int trackId = composition.addTrack(MediaKind::Audio);
        addSecondaryTrack(audio, media, *composition.track(trackId), at);
        // A clip without a video track may arrive here with no info to hold its audio ids.
        if (!clip.trackInfo())
            clip.setTrackInfo(std::make_shared<KLTrackInfo>());
        clip.trackInfo()->audioTrackIds.append(trackId);
        removeEditTimeRange(*composition.track(trackId), clip, at);
    }
    return composition;
}

void KLMovieComposer::removeEditTimeRange(CompositionTrack &track, const KLMovieClip &clip, const MediaTime &insertedAt) const
{
    for (const MediaTimeRange &range : cutRanges(clip, insertedAt))
        track.removeTimeRange(range);
}

// Each cut taken out pulls the rest earlier, so the later ones start earlier
// by what went before them.
QList<MediaTimeRange> KLMovieComposer::cutRanges(const KLMovieClip &clip, const MediaTime &insertedAt) const
{
    QList<MediaTimeRange> ranges;
    MediaTime removed(0);
    // The cuts must come in ascending order for the running total to hold. For a clip inserted at
    // 10 with cuts of 1 second at 2 and 2 seconds at 5, the ranges start at 12 and at 14, not 15.
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : effectiveCutObjects(clip)) {
        const MediaTime duration = timeOf(cut->duration());
        ranges.append({ insertedAt + timeOf(cut->start()) - removed, duration });
        removed += duration;
    }
    return ranges;
}

QList<std::shared_ptr<KLAddonTimelineObject>> KLMovieComposer::effectiveCutObjects(const KLMovieClip &clip) const
{
    return mTimeline.queries().effectiveCutObjects(clip);
}

void KLMovieComposer::addBgMusicTrackToComposition(Composition &composition, const MediaTime &time) const
{
    const QList<std::shared_ptr<KLBackGroundAudioTrack>> music = mTimeline.queries().bgAudioTracks();
    if (music.isEmpty())
        return;
    CompositionTrack &track = *composition.track(composition.addTrack(MediaKind::Audio));
    // Only the first background track is used.
    const std::shared_ptr<MediaAsset> media = music.first()->asset();
    const auto sound = media ? KLMediaUtility::audioTrack(*media) : std::nullopt;
    if (!sound)
        return;
    const MediaTime length = media->duration();
    const MediaTime end = composition.duration();
    // A pass of no length would never reach the end.
    if (music.first()->loop() && end > length && length > MediaTime(0)) {
        MediaTime at = time;
        // Whole passes first, then a shortened one for the rest. Music of 4 seconds under a
        // composition of 10 plays at 0 and 4, then 2 seconds of it at 8; an exact multiple leaves
        // no rest to insert.
        for (; end >= at + length; at += length)
            track.insertTimeRange({ MediaTime(0), length }, media, *sound, at);
        if (end - at > MediaTime(0))
            track.insertTimeRange({ MediaTime(0), end - at }, media, *sound, at);
        return;
    }
    // A single pass, shortened if the music is longer than the composition.
    track.insertTimeRange({ MediaTime(0), length >= end ? end : length }, media, *sound, time);
}

void KLMovieComposer::addSecondaryTrack(const platform::MediaTrack &source, const std::shared_ptr<const MediaAsset> &from,
                                        CompositionTrack &to, const MediaTime &time)
{
    // Takes the length of the whole asset, not of the source track.
    to.insertTimeRange({ source.start, from->duration() }, from, source, time);
}

// Where the media's sound outlasts its pictures (the audio encoder's delay),
// the last picture is held to the media's end: no frame of the clip is empty.
void KLMovieComposer::addVideoTrack(const platform::MediaTrack &source, const std::shared_ptr<const MediaAsset> &from,
                                    CompositionTrack &to, const MediaTime &time)
{
    to.insertTimeRange({ source.start, source.duration }, from, source, time);
    // With 10.05 seconds of media and 10 seconds of pictures, the last frame is held for 0.05. A
    // track that reports no frame duration is left as inserted.
    const MediaTime rest = from->duration() - source.duration;
    if (rest > MediaTime(0) && to.minFrameDuration() > MediaTime(0))
        KLTransitionComposer::holdLastFrame(to, rest);
}

void KLMovieComposer::addSecondaryTrack(const platform::MediaTrack &source, const KLMovieClip &clip, CompositionTrack &to,
                                        const MediaTime &time)
{
    const std::shared_ptr<MediaAsset> media = clip.asset() ? clip.asset()->avAsset() : nullptr;
    if (!media)
        return;
    MediaTimeRange range { source.start, source.duration };
    // The source is cut to the clip's length, so a track of 10.05 seconds in a 10 second clip
    // gives 10; a shorter track keeps its own length.
    if (range.duration.seconds() > clip.duration())
        range.duration = timeOf(clip.duration());
    to.insertTimeRange(range, media, source, time);
}
