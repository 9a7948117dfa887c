#pragma once

#include "platform/av/MediaTimeRange.h"

#include <QList>

namespace platform {

// A change of a track's volume: from one gain to another, evenly over the
// range; a range of no duration changes it at once. Gains are factors: 1
// leaves the sound as recorded, 0 silences it.
struct VolumeRamp
{
    MediaTimeRange range;
    float fromVolume = 1.0f;
    float toVolume = 1.0f;

    friend bool operator==(const VolumeRamp &a, const VolumeRamp &b) = default;
};

// The volume of one composition track over time. Before its first ramp a
// track plays at 1; within a ramp at the point of the ramp; after it at the
// ramp's end volume, until the next ramp starts. Of ramps that overlap, the
// one that started later holds.
class AudioMixInputParameters
{
public:
    explicit AudioMixInputParameters(int trackId) : mTrackId(trackId) {}

    int trackId() const { return mTrackId; }
    const QList<VolumeRamp> &ramps() const { return mRamps; }
    void setVolumeRamp(float fromVolume, float toVolume, const MediaTimeRange &range);
    void setVolume(float volume, const MediaTime &at) { setVolumeRamp(volume, volume, { at, MediaTime(0) }); }

    float volumeAt(const MediaTime &time) const;

    friend bool operator==(const AudioMixInputParameters &a, const AudioMixInputParameters &b) = default;

private:
    int mTrackId;
    QList<VolumeRamp> mRamps; // by start; of equal starts, in the order set
};

// How the audio tracks of a composition are mixed: the volume of each track
// that has parameters; the others play at 1.
struct AudioMix
{
    QList<AudioMixInputParameters> inputParameters;

    const AudioMixInputParameters *parametersForTrack(int trackId) const;

    friend bool operator==(const AudioMix &a, const AudioMix &b) = default;
};

} // namespace platform
