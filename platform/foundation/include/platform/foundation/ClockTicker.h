#pragma once

#include "platform/foundation/Clock.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace platform {

// The repeating tick of one object on a clock, which its owner starts,
// starts again and stops. Ticks end when it is stopped, started again or
// destroyed; each may itself stop or start the ticker, or end its owner.
// Main thread, or the thread whose event loop the clock ticks on.
class ClockTicker
{
public:
    explicit ClockTicker(Clock &clock);
    ~ClockTicker();
    ClockTicker(const ClockTicker &) = delete;
    ClockTicker &operator=(const ClockTicker &) = delete;

    Clock &clock() const { return mClock; }
    // Calls tick every interval from one interval after now on, instead of
    // any earlier tick.
    void start(std::chrono::milliseconds interval, std::function<void()> tick);
    void stop();
    bool isRunning() const { return !mContext.isNull(); }

private:
    struct State
    {
        quint64 generation = 0;
    };

    Clock &mClock;
    std::shared_ptr<State> mState;
    QPointer<QObject> mContext;
};

} // namespace platform
