#pragma once

#include "platform/audio/AudioBuffers.h"

#include <atomic>

namespace platform {

// Float samples of some channels kept by their sample time for one writer
// and one reader on two threads, without a lock: the writer stores slices at
// their times, the reader fetches any range the ring still holds.
class SampleTimeRing
{
public:
    enum Status : qint32 {
        kOk = 0,
        kAfterNewest = 1,   // the range reaches beyond the newest frame stored
        kBeforeOldest = -1, // the range starts before the oldest frame kept
        kTooMuch = 3,       // more frames than the ring holds
        kInconsistent = 4,  // the writer overwrote the range while it was read
    };

    // Not while either thread uses it; the capacity is rounded up to a power of two.
    void allocate(int channels, qsizetype capacityFrames);
    // Not while either thread uses it: holds nothing.
    void clear();
    int channels() const { return mChannels; }
    qsizetype capacity() const { return mCapacity; }

    // The writer: frames of `buffers` (at least channels() of them) from
    // startTime on; a slice that does not join on to the newest starts the ring afresh.
    Status store(const AudioBuffers &buffers, qsizetype frames, qint64 startTime);
    // The reader: frames into `buffers` from startTime on.
    Status fetch(AudioBuffers &buffers, qsizetype frames, qint64 startTime) const;

    // The range held: [startTime, endTime).
    qint64 startTime() const { return mStart.load(std::memory_order_acquire); }
    qint64 endTime() const { return mEnd.load(std::memory_order_acquire); }

private:
    void copyIn(const AudioBuffers &buffers, qsizetype frames, qint64 startTime);

    std::vector<float> mSamples;
    int mChannels = 0;
    qsizetype mCapacity = 0;
    std::atomic<qint64> mStart = 0;
    std::atomic<qint64> mEnd = 0;
};

} // namespace platform
