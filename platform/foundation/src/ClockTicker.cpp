#include "platform/foundation/ClockTicker.h"

#include <QObject>

namespace platform {

ClockTicker::ClockTicker(Clock &clock) : mClock(clock), mState(std::make_shared<State>())
{
}

ClockTicker::~ClockTicker()
{
    stop();
}

void ClockTicker::start(std::chrono::milliseconds interval, std::function<void()> tick)
{
    stop();
    mContext = new QObject;
    const quint64 generation = mState->generation;
    mClock.repeat(interval, mContext, [state = std::weak_ptr<State>(mState), generation, tick = std::move(tick)] {
        const auto current = [&] {
            const std::shared_ptr<State> alive = state.lock();
            return alive && alive->generation == generation;
        };
        if (!current())
            return false;
        // The tick may stop, restart or end the ticker.
        tick();
        return current();
    });
}

void ClockTicker::stop()
{
    ++mState->generation;
    // Never deleted from within its own tick: the next pass of the event
    // loop lets it go.
    if (mContext)
        mContext->deleteLater();
    mContext = nullptr;
}

} // namespace platform
