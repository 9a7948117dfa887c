#include "platform/audio/TimePitchUnit.h"
#include "DspLibraries.h"
#include "PhaseVocoder.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr qsizetype kWindow = PhaseVocoder::kSize;
// The input step from grain to grain; half of it when the output steps
// would grow past half a window.
constexpr qsizetype kStep = 512;
constexpr double kMostRatio = 4; // two octaves
constexpr spx_uint32_t kRatioDenominator = 1 << 15;
constexpr int kResamplerQuality = 4;

double ratioFor(float cents)
{
    return std::pow(2.0, double(cents) / 1200);
}

PhaseVocoder::Onsets onsetsFor(float smoothness)
{
    return smoothness < 1.0f / 3 ? PhaseVocoder::Onsets::Crisp
        : smoothness < 2.0f / 3  ? PhaseVocoder::Onsets::Mixed
                                 : PhaseVocoder::Onsets::Smooth;
}

} // namespace

TimePitchUnit::TimePitchUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeTimePitch, audiocodes::kManufacturerSystem, 0, 2 })
{
    declareParameter(kPitch, AudioScope::Global, 0, 0, -2400, 2400);
    declareParameter(kSmoothness, AudioScope::Global, 0, 0.5f, 0, 1);
    declareParameter(kTightness, AudioScope::Global, 0, 0.5f, 0, 1);
}

TimePitchUnit::~TimePitchUnit()
{
    destroyResampler();
}

void TimePitchUnit::destroyResampler()
{
    if (mResampler)
        speex_resampler_destroy(mResampler);
    mResampler = nullptr;
}

AudioStatus TimePitchUnit::prepare()
{
    destroyResampler();
    const AudioFormat format = outputFormat(0);
    mVocoder = std::make_unique<PhaseVocoder>(format.channels);
    // The delay's silence first; then room for what a slice brings beyond
    // the grains' needs.
    mInput.assign(size_t(format.channels), std::vector<float>(size_t(kDelay + 2 * kWindow + kMaximumFramesPerSlice), 0.0f));
    mWindows.assign(size_t(format.channels), nullptr);
    mInputFrames = kDelay;
    const auto rate = spx_uint32_t(std::lround(format.sampleRate));
    int error = 0;
    mResampler = speex_resampler_init(spx_uint32_t(format.channels), rate, rate, kResamplerQuality, &error);
    if (!mResampler || error != RESAMPLER_ERR_SUCCESS)
        return audiostatus::kFormatNotSupported;
    findSpeexDspRenderFunctions();
    // The resampler's filter grows with the ratio it shrinks by, and its
    // table with it but for the octave above, where the table is sampled
    // half as finely: set up for the largest of both once (just below each
    // octave, where the ratio is no small fraction that takes a table of
    // its own), so that a change of pitch allocates nothing.
    mRatioNumerator = 0;
    for (const double octave : { 2.0, kMostRatio })
        applyRatio(octave - 1.0 / kRatioDenominator);
    // The first grain sets the ratio it is played at.
    mRatioNumerator = 0;
    mCovered = 0;
    mDue = 0;
    mStretchedOffset = 0;
    mStretchedLeft = 0;
    return audiostatus::kNoError;
}

void TimePitchUnit::applyRatio(double ratio)
{
    const auto numerator = spx_uint32_t(std::lround(ratio * kRatioDenominator));
    if (numerator == mRatioNumerator)
        return;
    // The stretched frames already in the resampler's filter are played at
    // the new ratio: the output they make up moves by that much.
    if (mRatioNumerator > 0) {
        const double inFilter = speex_resampler_get_input_latency(mResampler);
        mCovered += inFilter * kRatioDenominator * (1.0 / numerator - 1.0 / mRatioNumerator);
    }
    mRatioNumerator = numerator;
    speex_resampler_set_rate_frac(mResampler, numerator, kRatioDenominator, numerator, kRatioDenominator);
}

bool TimePitchUnit::stretchNextGrain()
{
    if (mInputFrames < kWindow)
        return false;
    const double ratio = ratioFor(parameterValue(kPitch));
    const qsizetype step = ratio > 2 ? kStep / 2 : kStep;
    const bool first = mRatioNumerator == 0;
    applyRatio(ratio);
    if (first)
        speex_resampler_skip_zeros(mResampler);
    // Each grain stands for `step` frames of output, at the resampler's
    // exact ratio; the rounding of one grain is made up by the next.
    const double exact = double(mRatioNumerator) / kRatioDenominator;
    mDue += step;
    const qsizetype stretched = std::clamp<qsizetype>(std::lround((double(mDue) - mCovered) * exact), 1, kWindow / 2);
    mCovered += double(stretched) / exact;

    PhaseVocoder::Grain grain;
    grain.analysisStep = step;
    grain.synthesisStep = stretched;
    grain.lockToPeaks = parameterValue(kTightness) >= 0.5f;
    grain.onsets = onsetsFor(parameterValue(kSmoothness));
    for (size_t c = 0; c < mInput.size(); ++c)
        mWindows[c] = mInput[c].data();
    mVocoder->addGrain(mWindows.data(), grain);

    for (std::vector<float> &channel : mInput)
        std::memmove(channel.data(), channel.data() + step, size_t(mInputFrames - step) * sizeof(float));
    mInputFrames -= step;
    mStretchedOffset = 0;
    mStretchedLeft = stretched;
    return true;
}

void TimePitchUnit::processInPlace(AudioBuffers &buffers)
{
    const qsizetype frames = buffers.frames();
    const qsizetype taken = std::min(frames, qsizetype(mInput.front().size()) - mInputFrames);
    for (int c = 0; c < buffers.channels(); ++c)
        std::copy_n(buffers.channel(c), taken, mInput[size_t(c)].data() + mInputFrames);
    mInputFrames += taken;

    qsizetype produced = 0;
    while (produced < frames) {
        if (mStretchedLeft == 0 && !stretchNextGrain())
            break;
        spx_uint32_t used = 0;
        spx_uint32_t given = 0;
        for (int c = 0; c < buffers.channels(); ++c) {
            used = spx_uint32_t(mStretchedLeft);
            given = spx_uint32_t(frames - produced);
            speex_resampler_process_float(mResampler, spx_uint32_t(c), mVocoder->finished(c) + mStretchedOffset, &used,
                                          buffers.channel(c) + produced, &given);
        }
        if (used == 0 && given == 0)
            break;
        mStretchedOffset += qsizetype(used);
        mStretchedLeft -= qsizetype(used);
        produced += qsizetype(given);
    }
    for (int c = 0; c < buffers.channels(); ++c)
        std::fill(buffers.channel(c) + produced, buffers.channel(c) + frames, 0.0f);
}

} // namespace platform
