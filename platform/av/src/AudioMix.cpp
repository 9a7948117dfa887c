/*
 * Holds volume ramps ordered by start time, works out the volume at a given moment from them, and
 * finds the parameters that belong to a track.
 */
#include "platform/av/AudioMix.h"

#include <algorithm>

namespace platform {

void AudioMixInputParameters::setVolumeRamp(float fromVolume, float toVolume, const MediaTimeRange &range)
{
    // Inserting after equal starts keeps the list sorted for volumeAt and lets the ramp added last
    // win.
    const auto after = std::upper_bound(mRamps.begin(), mRamps.end(), range.start,
                                        [](const MediaTime &start, const VolumeRamp &ramp) { return start < ramp.range.start; });
    mRamps.insert(after, VolumeRamp { range, fromVolume, toVolume });
}

float AudioMixInputParameters::volumeAt(const MediaTime &time) const
{
    const auto after = std::upper_bound(mRamps.cbegin(), mRamps.cend(), time,
                                        [](const MediaTime &t, const VolumeRamp &ramp) { return t < ramp.range.start; });
    if (after == mRamps.cbegin())
        return 1.0f;
    // The last ramp begun by `time` decides, even if an earlier one still runs. A fade from 1 to 0
    // starting at 10 s for 4 s gives 0.75 at 11 s, then holds 0 until another ramp starts.
    const VolumeRamp &ramp = *(after - 1);
    if (ramp.range.duration <= MediaTime(0) || time >= ramp.range.end())
        return ramp.toVolume;
    const double progress = (time - ramp.range.start).seconds() / ramp.range.duration.seconds();
    return float(ramp.fromVolume + (ramp.toVolume - ramp.fromVolume) * progress);
}

const AudioMixInputParameters *AudioMix::parametersForTrack(int trackId) const
{
    const auto found = std::find_if(inputParameters.cbegin(), inputParameters.cend(),
                                    [trackId](const AudioMixInputParameters &parameters) { return parameters.trackId() == trackId; });
    return found == inputParameters.cend() ? nullptr : &*found;
}

} // namespace platform
