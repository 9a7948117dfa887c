#pragma once

#include "platform/av/AudioMix.h"

#include <vector>

namespace platform {

// The volume of one track counted in moments of a sample rate, asked
// moment after moment: each answer walks on from the last, so that mixing
// a block costs no search per sample. Follows the rules of
// AudioMixInputParameters::volumeAt().
class VolumeEnvelope
{
public:
    VolumeEnvelope() = default;
    VolumeEnvelope(const AudioMixInputParameters &parameters, int sampleRate);

    float gainAt(qint64 moment);

private:
    struct Ramp
    {
        qint64 start;
        qint64 end;
        float from;
        float to;
    };

    std::vector<Ramp> mRamps;
    size_t mNext = 0; // the first ramp that starts after the moment asked last
    qint64 mLast = -1;
};

} // namespace platform
