/*
 * Passes frames from one writing thread to one reading thread without a lock, each channel in its
 * own stretch of the storage. write moves only mEnd and read only mStart; the release store of an
 * index, acquired by the other side, makes the samples visible before they are counted. allocate
 * and clear touch both indices, so neither side may be running then.
 */
#include "platform/audio/FrameRing.h"

#include <algorithm>

namespace platform {

void FrameRing::allocate(int channels, qsizetype capacityFrames)
{
    mChannels = channels;
    // One slot stays empty, so that equal indices mean an empty ring. A capacity of 4 gives 5
    // slots; with the start at 3 and the end at 1, (1 - 3 + 5) % 5 = 3 frames are available.
    mCapacity = capacityFrames + 1;
    mStorage.assign(size_t(channels) * size_t(mCapacity), 0.0f);
    clear();
}

void FrameRing::clear()
{
    mStart = 0;
    mEnd = 0;
}

qsizetype FrameRing::available() const
{
    const qsizetype start = mStart.load(std::memory_order_acquire);
    const qsizetype end = mEnd.load(std::memory_order_acquire);
    return (end - start + mCapacity) % std::max<qsizetype>(mCapacity, 1);
}

qsizetype FrameRing::space() const
{
    return std::max<qsizetype>(mCapacity - 1 - available(), 0);
}

qsizetype FrameRing::write(const float *const *channels, qsizetype frames)
{
    const qsizetype count = std::min(frames, space());
    const qsizetype end = mEnd.load(std::memory_order_relaxed);
    for (int channel = 0; channel < mChannels; ++channel) {
        float *ring = mStorage.data() + size_t(channel) * size_t(mCapacity);
        for (qsizetype i = 0; i < count; ++i)
            ring[(end + i) % mCapacity] = channels[channel][i];
    }
    mEnd.store((end + count) % std::max<qsizetype>(mCapacity, 1), std::memory_order_release);
    return count;
}

qsizetype FrameRing::read(float *const *channels, qsizetype frames)
{
    const qsizetype count = std::min(frames, available());
    const qsizetype start = mStart.load(std::memory_order_relaxed);
    for (int channel = 0; channel < mChannels; ++channel) {
        const float *ring = mStorage.data() + size_t(channel) * size_t(mCapacity);
        for (qsizetype i = 0; i < count; ++i)
            channels[channel][i] = ring[(start + i) % mCapacity];
    }
    mStart.store((start + count) % std::max<qsizetype>(mCapacity, 1), std::memory_order_release);
    return count;
}

} // namespace platform
