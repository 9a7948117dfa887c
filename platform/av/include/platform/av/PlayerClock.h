#pragma once

#include "platform/av/MediaTime.h"

#include "platform/foundation/Clock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Player;

// A leading player's time as the clock of other players. A player on it
// keeps the leader's time frame for frame: it runs as the leader's time
// runs (by the leader's sound while that plays, else by the leader's own
// clock), stands still while the leader is paused and, at the leader's
// rate, covers what the leader covers.
//
// A jump of the leader (a seek, a new rate, its end) does not move this
// clock, which never goes back; it is told to the jump handler, which puts
// the followers at the leader's new time. The timers of the followers'
// ticks are those of `ticks`.
//
// The leader must outlive the followers' use of the clock; the clock may
// outlive the leader. Main thread only.
class PlayerClock final : public Clock
{
public:
    PlayerClock(Player &leader, Clock &ticks);
    ~PlayerClock() override;
    PlayerClock(const PlayerClock &) = delete;
    PlayerClock &operator=(const PlayerClock &) = delete;

    double now() const override;
    void repeat(std::chrono::milliseconds interval, QObject *context, std::function<bool()> tick) override;
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> work) override;
    bool followsPlayer() const override { return true; }

    // Called with the leader's time after each of its jumps.
    void setJumpHandler(std::function<void(const MediaTime &)> handler) { mJumpHandler = std::move(handler); }

private:
    struct Work
    {
        double due;
        QPointer<QObject> context;
        std::function<void()> run;
    };

    void leaderJumped(const MediaTime &time);
    void armTimerFor(double due);
    void runDueWork();

    Player &mLeader;
    Clock &mTicks;
    std::function<void(const MediaTime &)> mJumpHandler;
    // Since the last jump: the clock's value then, the leader's time and rate then.
    double mBase = 0.0;
    MediaTime mMark;
    double mRate = 0.0;
    // The last value read.
    mutable double mValue = 0.0;
    // The work waiting, by its due time on `ticks`, and the timer armed for
    // the earliest of it (a timer replaced by one for earlier work goes unused).
    std::vector<Work> mWaiting;
    std::optional<double> mArmedFor;
    quint64 mTimer = 0;
    bool mRunningWork = false;
    QObject mTimerContext;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace platform
