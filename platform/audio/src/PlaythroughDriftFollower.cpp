#include "platform/audio/PlaythroughDriftFollower.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmoothingSeconds = 1.0;
// Per second of excess: the share of the rate, and of its sum.
constexpr double kProportionalGain = 1.0;
constexpr double kIntegralGain = 0.05;
// Back at the target with no drift learned, the rate rests at 1.
constexpr double kRestingSeconds = 0.0015;
constexpr double kRestingDeviation = 1e-4;

} // namespace

namespace platform {

PlaythroughDriftFollower::PlaythroughDriftFollower(double sampleRate) : mSampleRate(sampleRate)
{
}

void PlaythroughDriftFollower::reset()
{
    mLearnedSeconds = 0;
    mSummedFill = 0;
    mTarget = 0;
    mSmoothedFill = -1;
    mSummedError = 0;
    mRatio = 1;
    mResting = true;
}

std::optional<double> PlaythroughDriftFollower::targetFillFrames() const
{
    if (mLearnedSeconds < kLearningSeconds)
        return std::nullopt;
    return mTarget;
}

double PlaythroughDriftFollower::update(double fillFrames, double seconds)
{
    seconds = std::max(0.0, seconds);
    if (mLearnedSeconds < kLearningSeconds) {
        mSummedFill += fillFrames * seconds;
        mLearnedSeconds += seconds;
        if (mLearnedSeconds >= kLearningSeconds) {
            mTarget = mSummedFill / mLearnedSeconds;
            mSmoothedFill = mTarget;
        }
        return mRatio;
    }
    mSmoothedFill += (fillFrames - mSmoothedFill) * std::min(1.0, seconds / kSmoothingSeconds);
    const double excess = (mSmoothedFill - mTarget) / mSampleRate;
    if (mResting && std::fabs(excess) <= kAbsorbedSeconds)
        return mRatio;
    mResting = false;
    // The sum learns the drift near the target only: a step of the fill (a
    // device that ran dry or skipped) is taken back by the proportional
    // share alone, so it leaves no sum behind to overshoot with and the rate
    // comes to rest again once the step is taken back.
    if (std::fabs(excess) <= kRestingSeconds) {
        const double integralLimit = kMaximumDeviation / kIntegralGain;
        mSummedError = std::clamp(mSummedError + excess * seconds, -integralLimit, integralLimit);
    }
    mRatio = std::clamp(1.0 + kProportionalGain * excess + kIntegralGain * mSummedError, 1.0 - kMaximumDeviation, 1.0 + kMaximumDeviation);
    if (std::fabs(excess) < kRestingSeconds && std::fabs(kIntegralGain * mSummedError) < kRestingDeviation) {
        mResting = true;
        mSummedError = 0;
        mRatio = 1;
    }
    return mRatio;
}

} // namespace platform
