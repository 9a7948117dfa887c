/*
 * Delays the signal by a short look-ahead and lowers the gain before a peak comes out, so the
 * output stays within -1 to 1. Each incoming frame records the gain it needs, the lowest need in
 * the window becomes the target, and a smoothed gain moves towards it. Delay line, needs and queue
 * of minima are rings of one capacity, set up by prepare.
 */
#include "platform/audio/PeakLimiterUnit.h"

#include "RampCoefficient.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiterUnit::PeakLimiterUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypePeakLimiter, audiocodes::kManufacturerSystem, 0, 2 })
{
    declareParameter(kAttackTime, AudioScope::Global, 0, 0.012f, 0.001f, kLongestAttack);
    declareParameter(kDecayTime, AudioScope::Global, 0, 0.024f, 0.001f, 0.06f);
    declareParameter(kPreGain, AudioScope::Global, 0, 0.0f, -40.0f, 40.0f);
}

AudioStatus PeakLimiterUnit::prepare()
{
    mGain = 1.0f;
    // The extra slot lets the longest look-ahead fit: a delay of mCapacity - 1 frames still reads
    // a slot not yet overwritten.
    mCapacity = qsizetype(std::ceil(kLongestAttack * outputFormat(0).sampleRate)) + 1;
    mDelayed.assign(size_t(mCapacity) * size_t(outputFormat(0).channels), 0.0f);
    // A need of 1 means no reduction, so the silent frames that come out before the delay has
    // filled ask for none.
    mNeeds.assign(size_t(mCapacity), 1.0f);
    mMinima.assign(size_t(mCapacity), 0);
    mWrite = 0;
    mMinimaStart = 0;
    mMinimaCount = 0;
    mPosition = 0;
    return audiostatus::kNoError;
}

// Keeps a queue of positions whose needs strictly increase from front to back, so the front is the
// minimum without a search. After needs of 0.5 and 0.9, a need of 0.7 removes the 0.9 and leaves
// 0.5, 0.7.
void PeakLimiterUnit::pushNeed(float need)
{
    mNeeds[size_t(mPosition % mCapacity)] = need;
    // Needs at least as high as the new one can no longer be the minimum.
    while (mMinimaCount > 0 && mNeeds[size_t(mMinima[size_t((mMinimaStart + mMinimaCount - 1) % mCapacity)] % mCapacity)] >= need)
        --mMinimaCount;
    mMinima[size_t((mMinimaStart + mMinimaCount) % mCapacity)] = mPosition;
    ++mMinimaCount;
}

// The lowest need of the last `window` frames.
float PeakLimiterUnit::neededOverWindow(qsizetype window)
{
    // Drops positions that have left the window. It relies on pushNeed having run for the current
    // frame: that entry is the newest, and the count test keeps it in the queue.
    while (mMinimaCount > 1 && mMinima[size_t(mMinimaStart)] <= mPosition - window) {
        mMinimaStart = (mMinimaStart + 1) % mCapacity;
        --mMinimaCount;
    }
    return mNeeds[size_t(mMinima[size_t(mMinimaStart)] % mCapacity)];
}

void PeakLimiterUnit::processInPlace(AudioBuffers &buffers)
{
    const double rate = outputFormat(0).sampleRate;
    const qsizetype lookAhead = std::clamp<qsizetype>(qsizetype(parameterValue(kAttackTime) * rate), 1, mCapacity - 1);
    // All but 0.01 % of the way within the look-ahead.
    const float attack = 1.0f - std::exp(-9.2f / float(lookAhead));
    const float decay = rampCoefficient(parameterValue(kDecayTime), rate);
    const float preGain = std::pow(10.0f, parameterValue(kPreGain) / 20.0f);
    const int channels = buffers.channels();
    for (qsizetype i = 0; i < buffers.frames(); ++i) {
        float peak = 0.0f;
        for (int channel = 0; channel < channels; ++channel)
            peak = std::max(peak, std::fabs(buffers.channel(channel)[i] * preGain));
        // The gain that brings this frame's loudest channel to full scale: a peak of 2 needs 0.5.
        pushNeed(peak > 1.0f ? 1.0f / peak : 1.0f);
        // One more than the look-ahead, so the window still includes the frame about to leave the
        // delay.
        const float target = neededOverWindow(lookAhead + 1);
        mGain += (target - mGain) * (target < mGain ? attack : decay);
        const qsizetype out = (mWrite + mCapacity - lookAhead) % mCapacity;
        // What the ramp has not quite reached is taken from the frame's own need.
        const float gain = std::min(mGain, mNeeds[size_t((mPosition + mCapacity - lookAhead) % mCapacity)]);
        for (int channel = 0; channel < channels; ++channel) {
            float *delay = mDelayed.data() + size_t(channel) * size_t(mCapacity);
            // The input must be stored before the next line overwrites it, as the buffers are
            // processed in place.
            delay[mWrite] = buffers.channel(channel)[i] * preGain;
            buffers.channel(channel)[i] = std::clamp(delay[out] * gain, -1.0f, 1.0f);
        }
        mWrite = (mWrite + 1) % mCapacity;
        ++mPosition;
    }
}

} // namespace platform
