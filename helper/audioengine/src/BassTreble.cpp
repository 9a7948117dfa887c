/*
 * Gathers samples into blocks of N, takes the spectrum of each block and moves a bass, a middle
 * and a treble level by the strength found in their bands. process fills the store and calls
 * analyse once a block is complete; analyse computes the magnitudes that bandSum adds up for the
 * three adapt methods. A level drops in proportion to the excess over its threshold, down to a
 * floor, and climbs back by a small fixed step per quieter block.
 */
#include "helper/audioengine/BassTreble.h"

#include "platform/audio/AudioBuffers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int N = BassTreble::kBlockSize;

} // namespace

// Between calls the fill stays below N, so the extra N always leaves room for one whole slice.
BassTreble::BassTreble(qsizetype capacity)
    : mTransform(N),
      mStore(size_t(std::max(capacity, platform::kMaximumFramesPerSlice) + N), 0.0f),
      mMagnitudes(size_t(N / 2), 0.0f)
{
}

void BassTreble::resetLevels()
{
    mBassLevel = 1.0f;
    mTrebleLevel = 1.0f;
}

bool BassTreble::process(const float *samples, qsizetype count)
{
    // A refused call leaves the store and its fill unchanged.
    if (count < 0 || mFill + count > qsizetype(mStore.size()))
        return false;
    std::memcpy(mStore.data() + mFill, samples, size_t(count) * sizeof(float));
    mFill += count;
    if (mFill < N)
        return true;
    analyse();
    mFill = 0;
    return true;
}

// The magnitudes as a packed real transform gives them, twice the plain
// transform's, with the DC and Nyquist terms sharing element 0.
void BassTreble::analyse()
{
    std::memcpy(mTransform.samples(), mStore.data(), size_t(N) * sizeof(float));
    mTransform.transform();
    const std::complex<float> *bins = mTransform.bins();
    // Plain square roots: hypot's care for overflow costs more than the transform.
    mMagnitudes[0] = 2.0f * std::sqrt(bins[0].real() * bins[0].real() + bins[N / 2].real() * bins[N / 2].real());
    for (int k = 1; k < N / 2; ++k)
        mMagnitudes[size_t(k)] = 2.0f * std::sqrt(bins[k].real() * bins[k].real() + bins[k].imag() * bins[k].imag());
    // The second argument is a count, not an end: with N = 2048, bass covers bins 3 to 7 in soft
    // mode and 0 to 7 otherwise.
    adaptBass(mSoftMode ? bandSum(N * 3 / 2048, N * 5 / 2048) : bandSum(0, N / 256));
    adaptMiddle(mSoftMode ? bandSum(N * 190 / 2048, N / 32) : bandSum(N * 167 / 2048, N * 68 / 2048));
    adaptTreble(bandSum(N / 4, N / 4));
    ++mAnalyses;
}

float BassTreble::bandSum(int first, int count) const
{
    float sum = 0;
    for (int k = first; k < first + count; ++k)
        sum += mMagnitudes[size_t(k)];
    return sum;
}

// For example, with N = 2048 outside soft mode, a sum of 1100 gives 11 against a threshold of 5,
// so a level of 1 falls by 6 / 24 to 0.75 and needs about 250 quieter blocks to recover.
void BassTreble::adaptBass(double sum)
{
    const double bass = mSoftMode ? sum / 5 : sum / 100;
    const double threshold = (mSoftMode ? 125.0 : 5.0) * N / 2048;
    double level = mBassLevel;
    if (bass > threshold)
        level = std::max(level + (bass - threshold) / (mSoftMode ? -163.0 : -24.0), mSoftMode ? 0.15 : 0.5);
    else
        level = std::min(level + (mSoftMode ? 0.01 : 0.001), 1.0);
    mBassLevel = float(level);
}

void BassTreble::adaptMiddle(double sum)
{
    const double middle = mSoftMode ? sum * 0.015625 : sum / 10000;
    const double threshold = (mSoftMode ? 6.0 : 6.4) * N / 2048;
    double level = mMidLevel;
    mMidLevelAdapting = true;
    if (middle > threshold)
        level = std::max(level + (middle - threshold) / (mSoftMode ? -3.7 : -24.0), 0.0);
    else if (level < 1)
        level += mSoftMode ? 0.02 : 0.002;
    else {
        // The climb above is not clamped: in soft mode 0.99 becomes 1.01, and the next quiet block
        // sets exactly 1 and clears the flag.
        level = 1;
        mMidLevelAdapting = false;
    }
    mMidLevel = float(level);
}

void BassTreble::adaptTreble(double sum)
{
    const double treble = sum / 100;
    const double threshold = 6.0 * N / 2048;
    double level = mTrebleLevel;
    if (treble > threshold)
        level = std::max(level + (treble - threshold) / -14.0, 0.6);
    else
        level = std::min(level + 0.001, 1.0);
    mTrebleLevel = float(level);
}
