/*
 * Keeps the latest frames of every channel under their sample times, for one storing and one
 * fetching thread without a lock. mStart and mEnd bound the times that can be fetched. store()
 * raises the start before it overwrites old frames and moves the end once the new ones are in
 * place; fetch() checks the range, copies, and checks the start again.
 */
#include "platform/audio/SampleTimeRing.h"

#include <algorithm>
#include <bit>

namespace platform {

void SampleTimeRing::allocate(int channels, qsizetype capacityFrames)
{
    mChannels = std::max(0, channels);
    // A power of two lets a mask find a time's place in the ring: 3000 frames become 4096.
    mCapacity = qsizetype(std::bit_ceil(quint64(std::max<qsizetype>(1, capacityFrames))));
    mSamples.assign(size_t(mChannels) * size_t(mCapacity), 0.0f);
    clear();
}

void SampleTimeRing::clear()
{
    mStart = 0;
    mEnd = 0;
}

namespace {

// Frames [start, start + frames) of a channel's ring, in at most two runs
// (the part up to the ring's end, then the part from its beginning).
template<typename Copy>
void forEachRun(qint64 start, qsizetype frames, qsizetype capacity, Copy copy)
{
    // With a capacity of 8, 5 frames from time 14 begin at place 6: two go up to the ring's end
    // and three continue from place 0.
    const qsizetype first = qsizetype(start & (capacity - 1));
    const qsizetype head = std::min(frames, capacity - first);
    copy(first, 0, head);
    if (head < frames)
        copy(0, head, frames - head);
}

} // namespace

void SampleTimeRing::copyIn(const AudioBuffers &buffers, qsizetype frames, qint64 startTime)
{
    for (int channel = 0; channel < mChannels; ++channel) {
        float *ring = mSamples.data() + size_t(channel) * size_t(mCapacity);
        // Ring channels beyond the buffers' last one repeat it; store() has already turned away
        // buffers without channels.
        const float *from = buffers.channel(std::min(channel, buffers.channels() - 1));
        forEachRun(startTime, frames, mCapacity,
                   [&](qsizetype at, qsizetype offset, qsizetype count) { std::copy_n(from + offset, count, ring + at); });
    }
}

SampleTimeRing::Status SampleTimeRing::store(const AudioBuffers &buffers, qsizetype frames, qint64 startTime)
{
    if (frames <= 0 || buffers.channels() == 0)
        return kOk;
    if (frames > mCapacity)
        return kTooMuch;
    const qint64 end = startTime + frames;
    qint64 start = mStart.load(std::memory_order_relaxed);
    const qint64 newest = mEnd.load(std::memory_order_relaxed);
    if (startTime != newest || newest == start)
        start = startTime; // a jump: what was kept no longer joins on
    // The frames about to be overwritten leave the range first.
    const qint64 oldest = std::max(start, end - mCapacity);
    mStart.store(oldest, std::memory_order_release);
    // After a jump the range is empty while the samples are copied, as the old frames don't belong
    // to the new times.
    if (start == startTime)
        mEnd.store(startTime, std::memory_order_release);
    copyIn(buffers, frames, startTime);
    mEnd.store(end, std::memory_order_release);
    return kOk;
}

SampleTimeRing::Status SampleTimeRing::fetch(AudioBuffers &buffers, qsizetype frames, qint64 startTime) const
{
    if (frames > mCapacity)
        return kTooMuch;
    const qint64 end = mEnd.load(std::memory_order_acquire);
    if (startTime < mStart.load(std::memory_order_acquire))
        return kBeforeOldest;
    // A request that is only partly there copies nothing, so the caller has to fill the buffers
    // itself.
    if (startTime + frames > end)
        return kAfterNewest;
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        const float *ring = mSamples.data() + size_t(std::min(channel, mChannels - 1)) * size_t(mCapacity);
        float *to = buffers.channel(channel);
        forEachRun(startTime, frames, mCapacity,
                   [&](qsizetype at, qsizetype offset, qsizetype count) { std::copy_n(ring + at, count, to + offset); });
    }
    // The writer moves the start on before it overwrites.
    return startTime < mStart.load(std::memory_order_acquire) ? kInconsistent : kOk;
}

} // namespace platform
