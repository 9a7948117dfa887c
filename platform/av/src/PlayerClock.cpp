#include "platform/av/PlayerClock.h"

#include "platform/av/Player.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {

namespace {

// Longer than any movie: the leader calls such an observer only when its time jumps.
const MediaTime kOnlyAtJumps(qint64(366) * 24 * 3600, 1);
// Work due this soon after the timer's runs with it: a follower that
// wakes before its picture is due only asks again for the rest.
constexpr double kGatheredSeconds = 0.002;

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
    const double due = mTicks.now() + std::chrono::duration<double>(delay).count();
    mWaiting.push_back({ due, context, std::move(work) });
    if (!mRunningWork)
        armTimerFor(due);
}

void PlayerClock::armTimerFor(double due)
{
    if (mArmedFor && *mArmedFor <= due)
        return;
    mArmedFor = due;
    const auto wait = std::chrono::milliseconds(std::max<qint64>(0, qint64(std::ceil((due - mTicks.now()) * 1000 - 1e-6))));
    mTicks.after(wait, &mTimerContext, [this, timer = ++mTimer] {
        if (timer == mTimer)
            runDueWork();
    });
}

// The work may end its context, ask for more, or end this clock.
void PlayerClock::runDueWork()
{
    mArmedFor.reset();
    const double until = mTicks.now() + kGatheredSeconds;
    const auto notDue = std::stable_partition(mWaiting.begin(), mWaiting.end(), [until](const Work &work) { return work.due <= until; });
    std::vector<Work> due(std::make_move_iterator(mWaiting.begin()), std::make_move_iterator(notDue));
    mWaiting.erase(mWaiting.begin(), notDue);
    const std::weak_ptr<bool> alive = mAlive;
    mRunningWork = true;
    for (Work &work : due) {
        if (alive.expired())
            return;
        if (work.context)
            work.run();
    }
    if (alive.expired())
        return;
    mRunningWork = false;
    std::erase_if(mWaiting, [](const Work &work) { return !work.context; });
    if (!mWaiting.empty())
        armTimerFor(std::min_element(mWaiting.begin(), mWaiting.end(), [](const Work &a, const Work &b) { return a.due < b.due; })->due);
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
