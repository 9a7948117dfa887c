/*
 * Calls back once per frame interval while a movie plays, and once more when the player's item
 * reaches its end. start() sets up the clock and the end observer, and stop() drops both.
 */
#include "app/videoeditor/KLMovieFrameObserver.h"

#include "shared/capturedocuments/KLMovie.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieClip.h"

#include "platform/av/Player.h"
#include "platform/foundation/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

// Takes the shortest frame duration of the base clip's video track if it is above zero, then the
// player item's own, and 1/30 second when there is no item.
platform::MediaTime KLMovieFrameObserver::frameInterval(KLMovie &movie)
{
    const std::shared_ptr<KLMovieClip> base = movie.baseClip();
    const std::shared_ptr<platform::MediaAsset> media = base && base->asset() ? base->asset()->avAsset() : nullptr;
    if (media)
        if (const std::optional<platform::MediaTrack> video = KLMediaUtility::videoTrack(*media);
            video && video->minFrameDuration > platform::MediaTime(0))
            return video->minFrameDuration;
    platform::Player *player = movie.playback().player();
    return player && player->currentItem() ? player->currentItem()->frameDuration() : platform::MediaTime(1, 30);
}

void KLMovieFrameObserver::start(platform::Player &player, const platform::MediaTime &interval, std::function<void()> tick,
                                 std::function<void()> ended)
{
    // A second start() without stop() changes nothing, and the first callbacks stay in place.
    if (mTicks)
        return;
    mTicks = std::make_unique<QObject>();
    // Whole milliseconds, at least 1: 1/30 second becomes 33.
    const auto every = std::chrono::milliseconds(std::max<qint64>(1, std::llround(interval.seconds() * 1000)));
    mClock.repeat(every, mTicks.get(), [tick = std::move(tick)] {
        tick();
        return true;
    });
    // Watches only the item that is current now; after a change of item, stop() and start() are
    // needed.
    mEndObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kPlayerItemDidPlayToEndTimeNotification, player.currentItem().get(),
        [ended = std::move(ended)](const platform::Notification &) { ended(); });
}

void KLMovieFrameObserver::stop()
{
    mTicks.reset();
    mEndObserver = {};
}
