#pragma once

#include "platform/av/MediaTime.h"
#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>

#include <QObject>

namespace platform {
class Clock;
class Player;
} // namespace platform
class KLMovie;

// Follows a playing movie's time once a frame of the movie, on the clock
// (not every millisecond, and not at the rate of the filler that the main
// player plays), and tells when playing reached its end.
class KLMovieFrameObserver
{
public:
    explicit KLMovieFrameObserver(platform::Clock &clock) : mClock(clock) {}
    ~KLMovieFrameObserver() { stop(); }
    KLMovieFrameObserver(const KLMovieFrameObserver &) = delete;
    KLMovieFrameObserver &operator=(const KLMovieFrameObserver &) = delete;

    // One frame of the movie: its recording's video frame, else its player's.
    static platform::MediaTime frameInterval(KLMovie &movie);
    // Nothing when it observes already.
    void start(platform::Player &player, const platform::MediaTime &interval, std::function<void()> tick, std::function<void()> ended);
    void stop();
    bool isObserving() const { return mTicks != nullptr; }

private:
    platform::Clock &mClock;
    std::unique_ptr<QObject> mTicks;
    platform::ObserverToken mEndObserver;
};
