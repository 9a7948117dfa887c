/*
 * Turns volume ramps into sample positions and interpolates the gain between their ends,
 * remembering its place for the next call.
 */
#include "VolumeEnvelope.h"

#include <algorithm>

namespace platform {

VolumeEnvelope::VolumeEnvelope(const AudioMixInputParameters &parameters, int sampleRate)
{
    for (const VolumeRamp &ramp : parameters.ramps()) {
        const qint64 start = ramp.range.start.convertedTo(sampleRate).value();
        const qint64 end = ramp.range.end().convertedTo(sampleRate).value();
        mRamps.push_back({ start, std::max(start, end), ramp.fromVolume, ramp.toVolume });
    }
}

float VolumeEnvelope::gainAt(qint64 moment)
{
    // A step backwards restarts the walk from the first ramp.
    if (moment < mLast)
        mNext = 0;
    mLast = moment;
    while (mNext < mRamps.size() && mRamps[mNext].start <= moment)
        ++mNext;
    if (mNext == 0)
        return 1.0f;
    const Ramp &ramp = mRamps[mNext - 1];
    if (moment >= ramp.end)
        return ramp.to;
    // For a ramp from 0 to 1 over moments 0 to 48000, moment 12000 gives 0.25. Empty ramps have
    // already returned above.
    const float progress = float(moment - ramp.start) / float(ramp.end - ramp.start);
    return ramp.from + (ramp.to - ramp.from) * progress;
}

} // namespace platform
