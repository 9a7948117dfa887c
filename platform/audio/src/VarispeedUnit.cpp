#include "platform/audio/VarispeedUnit.h"
#include "DspLibraries.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The rate is a fraction of whole numbers: in steps of one frame a
// second.
constexpr double kVarispeedRateSteps = 1.0;
constexpr int kVarispeedQuality = 5;
// 16 taps: the sound is only shifted by fractions of a frame.
constexpr int kClockDriftQuality = 1;

} // namespace

VarispeedUnit::VarispeedUnit()
    : ResamplingUnit({ audiocodes::kTypeFormatConverter, audiocodes::kSubTypeVarispeed, audiocodes::kManufacturerSystem, 0, 2 })
{
    declareParameter(kPlaybackRate, AudioScope::Global, 0, 1.0f, kMinimumRate, kMaximumRate);
}

VarispeedUnit::~VarispeedUnit()
{
    if (mResampler)
        speex_resampler_destroy(mResampler);
}

AudioStatus VarispeedUnit::prepareResampler()
{
    if (mResampler)
        speex_resampler_destroy(mResampler);
    const auto inputRate = spx_uint32_t(std::lround(inputFormat(0).sampleRate));
    const auto outputRate = spx_uint32_t(std::lround(outputFormat(0).sampleRate));
    mMayPassThrough = mFollowsClockDrift && inputRate == outputRate;
    const int quality = mMayPassThrough ? kClockDriftQuality : kVarispeedQuality;
    int error = 0;
    mResampler = speex_resampler_init(spx_uint32_t(outputFormat(0).channels), inputRate, outputRate, quality, &error);
    if (!mResampler || error != RESAMPLER_ERR_SUCCESS)
        return audiostatus::kFormatNotSupported;
    findSpeexDspRenderFunctions();
    // The resampler's filter grows with the rate it slows down by: set up
    // for the fastest rate once, so that changing the rate while rendering
    // allocates nothing.
    applyRate(kMaximumRate);
    applyRate(1.0f);
    mRestingDelay = std::min<qsizetype>(speex_resampler_get_input_latency(mResampler), kKeptFrames / 2);
    mDiscarded.assign(size_t(kKeptFrames), 0.0f);
    applyRate(parameterValue(kPlaybackRate));
    speex_resampler_skip_zeros(mResampler);
    return audiostatus::kNoError;
}

bool VarispeedUnit::passesThrough() const
{
    return mMayPassThrough && parameterValue(kPlaybackRate) == 1.0f;
}

// Run over the frames before the next at rate 1, the resampler's filter
// holds them again and its next frame is the one passing through would give.
void VarispeedUnit::restartResampler(const float *const *taken, qsizetype frames)
{
    speex_resampler_reset_mem(mResampler);
    applyRate(1.0f);
    speex_resampler_skip_zeros(mResampler);
    for (int channel = 0; channel < outputFormat(0).channels; ++channel) {
        auto given = spx_uint32_t(mDiscarded.size());
        auto consumed = spx_uint32_t(frames);
        speex_resampler_process_float(mResampler, spx_uint32_t(channel), taken[channel], &consumed, mDiscarded.data(), &given);
    }
}

void VarispeedUnit::applyRate(float rate)
{
    mAppliedRate = rate;
    const double inputRate = inputFormat(0).sampleRate;
    const double outputRate = outputFormat(0).sampleRate;
    speex_resampler_set_rate_frac(mResampler, spx_uint32_t(std::lround(inputRate * double(rate) * kVarispeedRateSteps)),
                                  spx_uint32_t(std::lround(outputRate * kVarispeedRateSteps)), spx_uint32_t(std::lround(inputRate)),
                                  spx_uint32_t(std::lround(outputRate)));
}

double VarispeedUnit::inputFramesPerOutputFrame() const
{
    return inputFormat(0).sampleRate * double(parameterValue(kPlaybackRate)) / outputFormat(0).sampleRate;
}

void VarispeedUnit::resample(const float *const *input, size_t &inputFrames, float *const *output, size_t &outputFrames)
{
    const float rate = parameterValue(kPlaybackRate);
    if (rate != mAppliedRate)
        applyRate(rate);
    spx_uint32_t taken = 0;
    spx_uint32_t given = 0;
    for (int channel = 0; channel < outputFormat(0).channels; ++channel) {
        taken = spx_uint32_t(inputFrames);
        given = spx_uint32_t(outputFrames);
        speex_resampler_process_float(mResampler, spx_uint32_t(channel), input[channel], &taken, output[channel], &given);
    }
    inputFrames = taken;
    outputFrames = given;
}

} // namespace platform
