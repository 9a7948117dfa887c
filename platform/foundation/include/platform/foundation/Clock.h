#pragma once

#include <chrono>
#include <functional>

class QObject;

namespace platform {

// The time and the repeating ticks of work that follows the clock on an event
// loop, such as an object moving along a track. Such work takes a Clock & and
// is given steady() in the programs; a test hands in a clock it moves on
// itself, so that what happens over seconds happens at once and in the same
// way on every run.
class Clock
{
public:
    virtual ~Clock() = default;

    // Seconds since some fixed moment; never goes back.
    virtual double now() const = 0;
    // Calls tick every interval, from one interval after the call on, on the
    // event loop of context's thread, until tick answers false or context is
    // destroyed.
    virtual void repeat(std::chrono::milliseconds interval, QObject *context, std::function<bool()> tick) = 0;
    // Calls work once, delay after the call, unless context is destroyed first.
    virtual void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> work)
    {
        repeat(delay, context, [work = std::move(work)] {
            work();
            return false;
        });
    }

    // Whether this clock is another player's time (PlayerClock): a player on
    // it takes its time from it also while its own sound plays, so that it
    // keeps that player's time rather than its own sound's.
    virtual bool followsPlayer() const { return false; }

    // The steady clock with precise Qt timers; lives as long as the process.
    static Clock &steady();
};

} // namespace platform
