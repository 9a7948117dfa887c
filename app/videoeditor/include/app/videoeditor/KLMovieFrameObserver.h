#pragma once

#include "platform/av/MediaTime.h"
#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Player;
}
class KLMovie;

// Follows a playing movie's time once a frame of the movie (not every
// millisecond) and tells when playing reached its end.
class KLMovieFrameObserver
{
public:
    KLMovieFrameObserver() = default;
    ~KLMovieFrameObserver() { stop(); }
    KLMovieFrameObserver(const KLMovieFrameObserver &) = delete;
    KLMovieFrameObserver &operator=(const KLMovieFrameObserver &) = delete;

    // One frame of the movie: its recording's video frame, else its player's.
    static platform::MediaTime frameInterval(KLMovie &movie);
    // Nothing when it observes already.
    void start(platform::Player &player, const platform::MediaTime &interval, std::function<void()> tick, std::function<void()> ended);
    void stop();
    bool isObserving() const { return mToken.has_value(); }

private:
    platform::Player *mPlayer = nullptr;
    std::optional<int> mToken;
    platform::ObserverToken mEndObserver;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
