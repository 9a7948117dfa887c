/*
 * Two counters that only grow between clears carry the samples across: a count modulo the ring's
 * length picks the slot, and written minus read is what is filled, so a full ring and an empty one
 * differ without a spare slot.
 */
#include "SampleRing.h"

#include <algorithm>

namespace platform {

SampleRing::SampleRing(qsizetype moments, int channels)
    : mMoments(moments), mChannels(channels), mSamples(size_t(moments * channels))
{
}

qsizetype SampleRing::write(const float *samples, qsizetype moments)
{
    const qint64 written = mWritten.load(std::memory_order_relaxed);
    const qsizetype count = std::min(moments, writable());
    for (qsizetype i = 0; i < count; ++i) {
        // In a ring of 4 moments with 2 channels, moment 5 lands at sample (5 % 4) * 2 = 2.
        const qsizetype slot = qsizetype((written + i) % mMoments) * mChannels;
        std::copy_n(samples + i * mChannels, mChannels, mSamples.begin() + slot);
    }
    // Stored after the copy, with release: a reader that sees the new count through readable()
    // also sees the samples.
    mWritten.store(written + count, std::memory_order_release);
    return count;
}

qsizetype SampleRing::addTo(float *out, qsizetype moments)
{
    const qint64 read = mRead.load(std::memory_order_relaxed);
    const qsizetype count = std::min(moments, readable());
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype slot = qsizetype((read + i) % mMoments) * mChannels;
        for (int channel = 0; channel < mChannels; ++channel)
            out[i * mChannels + channel] += mSamples[size_t(slot + channel)];
    }
    // Hands the slots back to the writer, so it must follow the last use of them.
    mRead.store(read + count, std::memory_order_release);
    return count;
}

void SampleRing::clear()
{
    mWritten.store(0);
    mRead.store(0);
}

} // namespace platform
