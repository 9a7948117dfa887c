#pragma once

#include "platform/audio/AudioUnit.h"

#include <array>
#include <atomic>
#include <mutex>

namespace platform {

// A value a unit derives from its parameters (filter coefficients), made on
// the thread that changes them and read on the render thread without a
// lock: three copies, one being written, one published, one being read.
// Writers take turns on a mutex of their own; the reader only swaps an
// index, so it sees either the old value whole or the new one whole. A
// change made while rendering (a fade stepped by the render thread) is made
// by the render thread into its own copy before its next read, with no lock.
template<typename T>
class PublishedValue
{
public:
    // `make(T &)` fills a value completely from the parameters as they stand.
    template<typename Make>
    void update(Make &&make)
    {
        if (AudioUnit::isRenderThread()) {
            mChangedWhileRendering.store(true, std::memory_order_release);
            return;
        }
        const std::lock_guard lock(mWriters);
        make(mSlots[size_t(mBack)]);
        mBack = mMiddle.exchange(mBack | kFresh, std::memory_order_acq_rel) & kIndex;
    }

    // On the render thread: the newest value, made again first when a
    // change came while rendering.
    template<typename Make>
    const T &current(Make &&make)
    {
        if (mMiddle.load(std::memory_order_relaxed) & kFresh)
            mFront = mMiddle.exchange(mFront, std::memory_order_acq_rel) & kIndex;
        if (mChangedWhileRendering.exchange(false, std::memory_order_acq_rel))
            make(mSlots[size_t(mFront)]);
        return mSlots[size_t(mFront)];
    }

private:
    static constexpr int kIndex = 3;
    static constexpr int kFresh = 4;

    std::array<T, 3> mSlots {};
    std::mutex mWriters;
    int mBack = 0;
    std::atomic<int> mMiddle = 1;
    int mFront = 2;
    std::atomic<bool> mChangedWhileRendering = false;
};

} // namespace platform
