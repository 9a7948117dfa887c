#pragma once

#include "platform/audio/EffectUnit.h"

#include <memory>
#include <vector>

struct SpeexResamplerState_;

namespace platform {

class PhaseVocoder;

// Shifts the pitch and keeps the time: a phase vocoder stretches the sound
// by the pitch's ratio, and a resampler plays the stretched sound that much
// faster, so that it takes its first length again. Both run in the render
// call, on buffers made when the unit is initialised. The input leads the
// grains by kDelay frames, and the grains keep their places on the output
// through changes of pitch.
class TimePitchUnit : public EffectUnit
{
public:
    static constexpr quint32 kPitch = 1;      // cents
    static constexpr quint32 kSmoothness = 3; // 0 to 1: onsets crisp, mixed or smooth
    static constexpr quint32 kTightness = 4;  // 0 to 1: from a half on, phases locked to the spectrum's peaks
    // The vocoder's window and the resampler's look-ahead.
    static constexpr qsizetype kDelay = 2048 + 256;

    TimePitchUnit();
    ~TimePitchUnit() override;

protected:
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    // The next grain through the vocoder, its finished frames handed to the
    // resampler; false when the input does not reach that far.
    bool stretchNextGrain();
    void applyRatio(double ratio);
    void destroyResampler();

    std::unique_ptr<PhaseVocoder> mVocoder;
    SpeexResamplerState_ *mResampler = nullptr;
    // The input not yet passed by the grains, from the next grain's window on.
    std::vector<std::vector<float>> mInput;
    std::vector<const float *> mWindows;
    qsizetype mInputFrames = 0;
    // The resampler's ratio (stretched frames per output frame) as a fraction.
    quint32 mRatioNumerator = 0;
    // How much output the grains so far stand for, and how much they should.
    double mCovered = 0;
    qint64 mDue = 0;
    // The vocoder's finished frames the resampler has not taken.
    qsizetype mStretchedOffset = 0;
    qsizetype mStretchedLeft = 0;
};

} // namespace platform
