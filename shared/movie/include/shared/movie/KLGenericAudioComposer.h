#pragma once

#include "shared/movie/KLVolumeTransition.h"

#include "platform/av/AudioMix.h"
#include "platform/av/Composition.h"

#include <QList>

#include <memory>
#include <optional>

class KLAudioTrack;
class KLMovieClip;
class KLMovieTimeManager;

// Shapes the movie's sound: the volume, fades and volume levels of the audio
// clips and the background music become volume ramps of audio mixes, one
// parameter set per composition audio track:
// - the background-music mix of the preview's clock player;
// - one clip's own player mix, in the clip's time;
// - the export mix on the export composition, in movie time.
// Each track takes the ramps of the audio clips of the clip whose sound it
// carries only, so clips that overlap (a screen and a camera clip) keep
// their own fades. Ramps that overlap give way to the later one.
//
// Made for one mix; it reads the model afresh and holds its time manager
// weakly (with it gone, no mix). Main thread.
class KLGenericAudioComposer
{
public:
    explicit KLGenericAudioComposer(std::weak_ptr<const KLMovieTimeManager> timeline) : mTimeline(std::move(timeline)) {}

    // Nothing without background music.
    std::optional<platform::AudioMix> backgroundMusicCompose() const;
    // Nothing when the clip's composition has no audio track.
    std::optional<platform::AudioMix> composeForCompositon(const platform::Composition &composition, const KLMovieClip &clip) const;
    // Nothing when no track takes part.
    std::optional<platform::AudioMix> composeWithAsset(const platform::Composition &composition) const;
    // The music's track: the composition's last audio track in an export,
    // its first in the clock composition; each pass of looped music fades.
    void addBGMusicAudioMix(QList<platform::AudioMixInputParameters> &parameters, const platform::Composition &composition,
                            bool isExportComposition) const;

    // In movie time, of the clip's audio clips playing its media's audio
    // track of that index.
    QList<KLVolumeTransition> effectiveVolumeLevelTransitionsForTrackIndex(qint64 index, const KLMovieClip &clip) const;
    // The same in the clip's own time (its first kept instant at 0).
    QList<KLVolumeTransition> effectiveVolumeLevelTransitionsForTrackIndexForClip(qint64 index, const KLMovieClip &clip) const;
    // The background music's fades.
    QList<KLVolumeTransition> effectiveVolumeLevelTransitionsForTimeline() const;
    static platform::MediaTimeRange fadeInTimeRangeForAudioTrack(const KLAudioTrack &track, qint32 timescale);
    static platform::MediaTimeRange fadeOutTimeRangeForAudioTrack(const KLAudioTrack &track, qint32 timescale);
    // Earlier ramps give way to later ones: one cut to end a unit of time
    // before the next starts, dropped when less than two units remain.
    static QList<KLVolumeTransition> transitionsByRemovingOverlaps(const QList<KLVolumeTransition> &transitions);

private:
    // The ramps once for every shift.
    static platform::AudioMixInputParameters parametersOf(int trackId, const QList<KLVolumeTransition> &transitions,
                                                          const QList<platform::MediaTime> &shifts = { platform::MediaTime(0) });
    static std::optional<platform::AudioMix> mixOf(const QList<platform::AudioMixInputParameters> &parameters);

    std::weak_ptr<const KLMovieTimeManager> mTimeline;
};
