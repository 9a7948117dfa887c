#pragma once

#include <QtGlobal>

#include <atomic>
#include <vector>

namespace platform {

// Interleaved samples passed from one thread that writes to one that reads,
// without a lock: a ring of a fixed number of moments. Its memory is taken
// once, when it is made.
class SampleRing
{
public:
    SampleRing(qsizetype moments, int channels);

    qsizetype readable() const { return qsizetype(mWritten.load(std::memory_order_acquire) - mRead.load(std::memory_order_relaxed)); }
    qsizetype writable() const { return mMoments - qsizetype(mWritten.load(std::memory_order_relaxed) - mRead.load(std::memory_order_acquire)); }
    // Moments read since the last clear().
    qint64 readCount() const { return mRead.load(std::memory_order_acquire); }

    // The writer: as many as fit; the number written.
    qsizetype write(const float *samples, qsizetype moments);
    // The reader: adds up to `moments` into out; the number read.
    qsizetype addTo(float *out, qsizetype moments);
    // Neither side may be at work meanwhile.
    void clear();

private:
    const qsizetype mMoments;
    const int mChannels;
    std::vector<float> mSamples;
    std::atomic<qint64> mWritten { 0 };
    std::atomic<qint64> mRead { 0 };
};

} // namespace platform
