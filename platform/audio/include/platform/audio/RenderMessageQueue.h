#pragma once

#include "platform/audio/MainThreadWakeUp.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <optional>

namespace platform {

// What a render thread tells the main thread: a kind the sender defines and
// a status or count.
struct RenderMessage
{
    qint32 kind = 0;
    qint64 value = 0;
};

// Messages from one render thread to one other thread, without a lock or an
// allocation: a full queue drops the newest message and counts it. With a
// wake-up, each message stored notifies it.
class RenderMessageQueue
{
public:
    static constexpr size_t kCapacity = 64;

    // While no render thread pushes.
    void setWakeUp(MainThreadWakeUp *wakeUp) { mWakeUp = wakeUp; }

    bool push(RenderMessage message)
    {
        const size_t tail = mTail.load(std::memory_order_relaxed);
        const size_t next = (tail + 1) % kCapacity;
        if (next == mHead.load(std::memory_order_acquire)) {
            mDropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        mMessages[tail] = message;
        mTail.store(next, std::memory_order_release);
        if (mWakeUp)
            mWakeUp->notify();
        return true;
    }

    std::optional<RenderMessage> pop()
    {
        const size_t head = mHead.load(std::memory_order_relaxed);
        if (head == mTail.load(std::memory_order_acquire))
            return std::nullopt;
        const RenderMessage message = mMessages[head];
        mHead.store((head + 1) % kCapacity, std::memory_order_release);
        return message;
    }

    quint64 dropped() const { return mDropped.load(std::memory_order_relaxed); }

private:
    std::array<RenderMessage, kCapacity> mMessages {};
    std::atomic<size_t> mHead = 0;
    std::atomic<size_t> mTail = 0;
    std::atomic<quint64> mDropped = 0;
    MainThreadWakeUp *mWakeUp = nullptr;
};

} // namespace platform
