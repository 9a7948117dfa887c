#include "platform/av/PlayerClock.h"

#include "platform/av/Player.h"

#include <algorithm>

namespace platform {

namespace {

// Longer than any movie: the leader calls such an observer only when its time jumps.
const MediaTime kOnlyAtJumps(qint64(366) * 24 * 3600, 1);

} // namespace

PlayerClock::PlayerClock(Player &leader, Clock &ticks)
    : mLeader(leader), mTicks(ticks), mMark(leader.currentTime()), mRate(leader.rate())
{
    // The observer outlives the clock when the leader does: it then takes itself away.
    auto token = std::make_shared<int>(0);
    *token = leader.addPeriodicTimeObserver(kOnlyAtJumps, [this, &leader, token, alive = std::weak_ptr<bool>(mAlive)](const MediaTime &time) {
        if (alive.expired())
            leader.removeTimeObserver(*token);
        else
            leaderJumped(time);
    });
}

PlayerClock::~PlayerClock() = default;

double PlayerClock::now() const
{
    if (mRate != 0.0)
        mValue = std::max(mValue, mBase + (mLeader.currentTime() - mMark).seconds() / mRate);
    return mValue;
}

void PlayerClock::repeat(std::chrono::milliseconds interval, QObject *context, std::function<bool()> tick)
{
    mTicks.repeat(interval, context, std::move(tick));
}

void PlayerClock::after(std::chrono::milliseconds delay, QObject *context, std::function<void()> work)
{
    mTicks.after(delay, context, std::move(work));
}

// The leader's time has already jumped: the clock goes on from the value it
// last gave, and the handler puts the followers at the new time.
void PlayerClock::leaderJumped(const MediaTime &time)
{
    mBase = mValue;
    mMark = mLeader.currentTime();
    mRate = mLeader.rate();
    if (mJumpHandler)
        mJumpHandler(time);
}

} // namespace platform
