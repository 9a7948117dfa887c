/*
 * Turns the volumes, fades and volume levels of the movie's sound into audio mixes. Data goes from
 * the timeline objects into a list of ramps, through transitionsByRemovingOverlaps(), and then to
 * parametersOf(), which sets the ramps on a composition track by id. Mixes are made for a single
 * clip, with times counted from its real start, for the whole movie, with times on the timeline,
 * or for the background music alone. The timeline is held weakly, so the methods that need it lock
 * it first and yield nothing if it is gone.
 */
#include "shared/movie/KLGenericAudioComposer.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieComposer.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include <cmath>

using platform::AudioMix;
using platform::AudioMixInputParameters;
using platform::Composition;
using platform::CompositionTrack;
using platform::MediaKind;
using platform::MediaTime;
using platform::MediaTimeRange;

namespace {

MediaTime mediaTimeOf(double seconds, qint32 timescale = KLMovieTimeManager::kTimeScale)
{
    return MediaTime::fromSeconds(seconds, timescale);
}

// Fades shorter than half a millisecond are none.
bool isNoFade(double seconds)
{
    // 0.0004 s rounds to 0 and is no fade; 0.0006 s rounds to 1 and is one.
    return std::lround(seconds * 1000.0) == 0;
}

KLVolumeTransition ramp(const MediaTime &start, const MediaTime &duration, double from, double to)
{
    return { start, duration, from, to };
}

// The volume level's two changes: to its volume at its start, back at its end.
void appendLevel(QList<KLVolumeTransition> &ramps, const MediaTime &start, const MediaTime &end, double around, double level)
{
    // A length of zero makes each change a jump instead of a slope.
    ramps.append(ramp(start, MediaTime(0), around, level));
    ramps.append(ramp(end, MediaTime(0), level, around));
}

MediaTime endOf(const KLVolumeTransition &transition)
{
    return transition.start + transition.duration;
}

} // namespace

MediaTimeRange KLGenericAudioComposer::fadeInTimeRangeForAudioTrack(const KLAudioTrack &track, qint32 timescale)
{
    // The fade can't outlast the track. Even a fade of zero yields a range: the caller turns it
    // into a ramp of no length that brings the track from silence to its volume at once.
    const double fade = isNoFade(track.fadeInDuration()) ? 0.0 : std::min(track.fadeInDuration(), track.realDuration());
    return { mediaTimeOf(track.realStartTime(), timescale), mediaTimeOf(fade, timescale) };
}

MediaTimeRange KLGenericAudioComposer::fadeOutTimeRangeForAudioTrack(const KLAudioTrack &track, qint32 timescale)
{
    // The cap keeps the fade from starting before the track does. A track that plays from 10 to 14
    // s with a fade-out of 6 s gets a fade of 4 s, from 10 to 14.
    const double fade = std::min(track.realDuration(), track.fadeOutDuration());
    return { mediaTimeOf(track.realEndTime() - fade, timescale), mediaTimeOf(fade, timescale) };
}

QList<KLVolumeTransition> KLGenericAudioComposer::effectiveVolumeLevelTransitionsForTrackIndex(qint64 index, const KLMovieClip &clip) const
{
    const std::shared_ptr<const KLMovieTimeManager> timeline = mTimeline.lock();
    QList<KLVolumeTransition> ramps;
    if (!timeline)
        return ramps;
    for (const std::shared_ptr<KLAudioTrack> &audio : timeline->queries().audioTracksOfClip(clip)) {
        // Only the audio objects that belong to the asked sound track of the clip give ramps; the
        // index is matched with childIndex(), not with the position in this list.
        if (audio->childIndex() != index)
            continue;
        const double volume = audio->volume();
        const MediaTimeRange fadeIn = fadeInTimeRangeForAudioTrack(*audio, KLMovieTimeManager::kTimeScale);
        // The order of the appends matters: fade-in, levels, fade-out. The overlap removal doesn't
        // sort, and compares a ramp only with the last one it kept.
        ramps.append(ramp(fadeIn.start, fadeIn.duration, 0.0, volume));
        for (const std::shared_ptr<KLVolumeLevelObject> &level : audio->volumeLevels())
            appendLevel(ramps, mediaTimeOf(level->realStartTime()), mediaTimeOf(level->realEndTime()), volume, level->volume());
        const MediaTimeRange fadeOut = fadeOutTimeRangeForAudioTrack(*audio, KLMovieTimeManager::kTimeScale);
        ramps.append(ramp(fadeOut.start, fadeOut.duration, volume, 0.0));
    }
    return transitionsByRemovingOverlaps(ramps);
}

QList<KLVolumeTransition> KLGenericAudioComposer::effectiveVolumeLevelTransitionsForTrackIndexForClip(qint64 index,
                                                                                                      const KLMovieClip &clip) const
{
    const std::shared_ptr<const KLMovieTimeManager> timeline = mTimeline.lock();
    QList<KLVolumeTransition> ramps;
    if (!timeline)
        return ramps;
    // Level times are moved by the distance between the clip's start and its real start. With a
    // start of 2 and a real start of 5 the offset is 3, and a level that starts at 4 lands at 1.
    const double offset = clip.realStartTime() - clip.start();
    const double length = clip.realDuration();
    for (const std::shared_ptr<KLAudioTrack> &audio : timeline->queries().audioTracksOfClip(clip)) {
        if (audio->childIndex() != index)
            continue;
        const double volume = audio->volume();
        const double fadeIn = isNoFade(audio->fadeInDuration()) ? 0.0 : std::min(audio->fadeInDuration(), length);
        ramps.append(ramp(MediaTime(0), mediaTimeOf(fadeIn), 0.0, volume));
        for (const std::shared_ptr<KLVolumeLevelObject> &level : audio->volumeLevels())
            appendLevel(ramps, mediaTimeOf(level->start() - offset), mediaTimeOf(level->end() - offset), volume, level->volume());
        const double fadeOut = std::min(length, audio->fadeOutDuration());
        // The fade-out is placed against the clip's real length: for a clip that really runs from
        // 5 to 13 s with a fade-out of 2 s, the ramp goes from 6 to 8.
        ramps.append(ramp(mediaTimeOf(clip.realEndTime() - clip.realStartTime() - fadeOut), mediaTimeOf(fadeOut), volume, 0.0));
    }
    return transitionsByRemovingOverlaps(ramps);
}

// The fade-out ends where the music's first pass or the movie ends.
QList<KLVolumeTransition> KLGenericAudioComposer::effectiveVolumeLevelTransitionsForTimeline() const
{
    const std::shared_ptr<const KLMovieTimeManager> timeline = mTimeline.lock();
    const QList<std::shared_ptr<KLBackGroundAudioTrack>> music = timeline ? timeline->queries().bgAudioTracks()
                                                                          : QList<std::shared_ptr<KLBackGroundAudioTrack>>();
    // An expired timeline also ends up here with an empty list, so the code below can use the
    // pointer without another check.
    if (music.isEmpty())
        return {};
    const KLBackGroundAudioTrack &song = *music.first();
    // Music without an asset has a length of 0, which brings both fades down to 0 as well.
    const double length = song.asset() ? song.asset()->duration().seconds() : 0.0;
    const double fadeIn = isNoFade(song.fadeInDuration()) ? 0.0 : std::min(song.fadeInDuration(), length);
    // For a song of 30 s in a movie of 20 s, the end is 20, and a fade-out of 5 s runs from 15 to
    // 20.
    const double end = std::min(length, timeline->queries().playerDuration());
    const double fadeOut = std::min(end, song.fadeOutDuration());
    return transitionsByRemovingOverlaps({ ramp(mediaTimeOf(timeline->toPlayTime(song.start())), mediaTimeOf(fadeIn), 0.0, song.volume()),
                                           ramp(mediaTimeOf(end - fadeOut), mediaTimeOf(fadeOut), song.volume(), 0.0) });
}

// Goes through the ramps once and settles each one against the last ramp kept, by replacing,
// moving, shortening or dropping one of the two. The gap left between them is one unit, the
// smallest step of the next ramp's timescale. Ramps further back are not looked at again, so the
// caller's order decides the result.
QList<KLVolumeTransition> KLGenericAudioComposer::transitionsByRemovingOverlaps(const QList<KLVolumeTransition> &transitions)
{
    QList<KLVolumeTransition> kept;
    for (KLVolumeTransition next : transitions) {
        const MediaTime unit(1, next.start.timescale());
        if (kept.isEmpty()) {
            kept.append(next);
            continue;
        }
        KLVolumeTransition &last = kept.last();
        if (last.start == endOf(next)) {
            // The next ramp ends where the last one starts and takes its place. The old starting
            // volume has to be read before removeLast(), which ends the life of what the reference
            // points to.
            next.fromVolume = last.fromVolume;
            kept.removeLast();
        } else if (last.start == next.start && next.duration == MediaTime(0)) {
            kept.removeLast();
        } else if (last.start == next.start) {
            // With equal starts, the later ramp begins one unit after the other; taking the same
            // unit off its length leaves its end where it was.
            next.start += unit;
            next.duration -= unit;
        } else if (endOf(last) == endOf(next)) {
            next.duration = unit;
        } else if (endOf(last) > next.start && last.duration > MediaTime(0)) {
            // takeLast() makes the reference to the last ramp invalid, so the work goes on with a
            // copy.
            KLVolumeTransition earlier = kept.takeLast();
            // The earlier ramp is cut to stop one unit before the next begins. In units: one that
            // runs from 0 to 100, followed by one at 60, loses 40 + 1 and now ends at 59. It still
            // reaches its full target volume, only sooner. If no more than one unit is left, it is
            // dropped.
            const MediaTime shortened = earlier.duration - ((endOf(earlier) - next.start) + unit);
            if (shortened > unit) {
                earlier.duration = shortened;
                kept.append(earlier);
            }
        } else if (endOf(last) > next.start && next.duration > MediaTime(0)) {
            // Here the last ramp is a jump that lies after the start of the next one, so the next
            // gives way. With a jump at 50, a ramp from 20 to 80 becomes 51 to 80; with a jump at
            // 90, nothing is left of it and it is skipped.
            const MediaTime start = endOf(last) + unit;
            const MediaTime duration = endOf(next) - start;
            if (duration <= MediaTime(0))
                continue;
            next.start = start;
            next.duration = duration;
        }
        kept.append(next);
    }
    return kept;
}

AudioMixInputParameters KLGenericAudioComposer::parametersOf(int trackId, const QList<KLVolumeTransition> &transitions,
                                                             const QList<MediaTime> &shifts)
{
    AudioMixInputParameters parameters(trackId);
    // The whole set of ramps is repeated for each shift, which is how looped music gets its fades
    // on every pass.
    for (const MediaTime &shift : shifts)
        for (const KLVolumeTransition &transition : transitions)
            parameters.setVolumeRamp(float(transition.fromVolume), float(transition.toVolume),
                                     { transition.start + shift, transition.duration });
    return parameters;
}

std::optional<AudioMix> KLGenericAudioComposer::mixOf(const QList<AudioMixInputParameters> &parameters)
{
    // No parameters means no mix at all, not an empty mix.
    return parameters.isEmpty() ? std::nullopt : std::optional<AudioMix>(AudioMix { parameters });
}

std::optional<AudioMix> KLGenericAudioComposer::composeForCompositon(const Composition &composition, const KLMovieClip &clip) const
{
    QList<AudioMixInputParameters> parameters;
    const QList<const CompositionTrack *> audio = composition.tracksWithKind(MediaKind::Audio);
    // The position of a track in the composition serves as the index of the clip's sound track, so
    // the composition must hold its audio tracks in that same order.
    for (qsizetype index = 0; index < audio.size(); ++index)
        parameters.append(parametersOf(audio.at(index)->trackId(), effectiveVolumeLevelTransitionsForTrackIndexForClip(index, clip)));
    return mixOf(parameters);
}

// Each track takes the ramps of the clip whose sound it carries, of the
// audio track of the clip's media it carries.
std::optional<AudioMix> KLGenericAudioComposer::composeWithAsset(const Composition &composition) const
{
    const std::shared_ptr<const KLMovieTimeManager> timeline = mTimeline.lock();
    if (!timeline)
        return std::nullopt;
    const bool withMusic = !timeline->queries().bgAudioTracks().isEmpty();
    QList<const CompositionTrack *> audio = composition.tracksWithKind(MediaKind::Audio);
    // The music is taken to be the last audio track. It is left out here because no clip owns it,
    // and addBGMusicAudioMix() adds its parameters at the end.
    if (withMusic && !audio.isEmpty())
        audio.removeLast();
    QList<AudioMixInputParameters> parameters;
    const KLClipList clips = timeline->queries().movieClips();
    for (const CompositionTrack *track : audio) {
        QList<KLVolumeTransition> ramps;
        for (const std::shared_ptr<KLMovieClip> &clip : clips) {
            // The position of the id in the clip's list is the sound track index that the ramps
            // are looked up by. The first clip that lists the track wins.
            const qsizetype index = clip->trackInfo() ? clip->trackInfo()->audioTrackIds.indexOf(track->trackId()) : -1;
            if (index >= 0) {
                ramps = effectiveVolumeLevelTransitionsForTrackIndex(index, *clip);
                break;
            }
        }
        // A track that no clip lists still gets its parameters, but without ramps.
        parameters.append(parametersOf(track->trackId(), ramps));
    }
    if (withMusic)
        addBGMusicAudioMix(parameters, composition, true);
    return mixOf(parameters);
}

void KLGenericAudioComposer::addBGMusicAudioMix(QList<AudioMixInputParameters> &parameters, const Composition &composition,
                                                bool isExportComposition) const
{
    const std::shared_ptr<const KLMovieTimeManager> timeline = mTimeline.lock();
    const QList<const CompositionTrack *> audio = composition.tracksWithKind(MediaKind::Audio);
    if (!timeline || audio.isEmpty() || timeline->queries().bgAudioTracks().isEmpty())
        return;
    const KLBackGroundAudioTrack &song = *timeline->queries().bgAudioTracks().first();
    // The place of the music depends on the composition: last among the audio tracks for export,
    // first in the player's.
    const int trackId = (isExportComposition ? audio.last() : audio.first())->trackId();
    const QList<KLVolumeTransition> ramps = effectiveVolumeLevelTransitionsForTimeline();
    const MediaTime length = song.asset() ? song.asset()->duration() : MediaTime(0);
    const MediaTime end = composition.duration();
    // Each pass of looped music fades in and out; a pass of no length would
    // never reach the end.
    QList<MediaTime> passes { MediaTime(0) };
    if (song.loop() && end > length && length > MediaTime(0)) {
        passes.clear();
        MediaTime at(0);
        // Whole passes come first, then a shorter one if time is left. Music of 10 s in a
        // composition of 25 s gives passes at 0, 10 and 20. In one of 20 s it gives 0 and 10, as
        // the rest is zero.
        for (; end >= at + length; at += length)
            passes.append(mediaTimeOf(at.seconds()));
        if (end - at > MediaTime(0))
            passes.append(mediaTimeOf(at.seconds()));
    }
    parameters.append(parametersOf(trackId, ramps, passes));
}

std::optional<AudioMix> KLGenericAudioComposer::backgroundMusicCompose() const
{
    const std::shared_ptr<const KLMovieTimeManager> timeline = mTimeline.lock();
    if (!timeline || timeline->queries().bgAudioTracks().isEmpty())
        return std::nullopt;
    QList<AudioMixInputParameters> parameters;
    // The track id must come from a player composition, so one is built here; false picks its
    // first audio track as the music.
    addBGMusicAudioMix(parameters, KLMovieComposer(*timeline).mainPlayerComposition(), false);
    return AudioMix { parameters };
}
