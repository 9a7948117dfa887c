#pragma once

#include "platform/audio/ResamplingUnit.h"

#include <vector>

struct SpeexResamplerState_;

namespace platform {

// Plays its input faster or slower by the playback rate (parameter 0, from
// kMinimumRate to kMaximumRate): at 1.01 it takes 1 % more input frames than
// it gives, at the output's rate. The rate may change with every slice.
class VarispeedUnit : public ResamplingUnit
{
public:
    static constexpr quint32 kPlaybackRate = 0;
    static constexpr float kMinimumRate = 0.25f;
    static constexpr float kMaximumRate = 4.0f;

    VarispeedUnit();
    ~VarispeedUnit() override;

    // Whether the rate only follows the slow drift between two devices'
    // clocks, staying within a fraction of a percent of 1: between equal
    // rates a short filter then does, at a fifth of the work, and at a rate
    // of exactly 1 the input goes on unfiltered. Taken when the unit is
    // initialized.
    void setFollowsClockDrift(bool follows) { mFollowsClockDrift = follows; }

protected:
    AudioStatus prepareResampler() override;
    void resample(const float *const *input, size_t &inputFrames, float *const *output, size_t &outputFrames) override;
    double inputFramesPerOutputFrame() const override;
    bool passesThrough() const override;
    qsizetype resamplerDelayFrames() const override { return mRestingDelay; }
    void restartResampler(const float *const *taken, qsizetype frames) override;

private:
    void applyRate(float rate);

    SpeexResamplerState_ *mResampler = nullptr;
    float mAppliedRate = 0;
    bool mFollowsClockDrift = false;
    bool mMayPassThrough = false;
    // The filter's delay at rate 1.
    qsizetype mRestingDelay = 0;
    std::vector<float> mDiscarded;
};

} // namespace platform
