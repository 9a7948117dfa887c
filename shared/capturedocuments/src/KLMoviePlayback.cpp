/*
 * Drives one platform player for a movie: the first item creates it, later items replace its
 * current one, and unload drops it. Each item loads its values asynchronously, and the outcome
 * goes out as a notification that carries an error only on failure. Seeks from setMovieTime report
 * to the time observer, while other seeks answer through the caller's handler, if they take one.
 * Callbacks that capture this also hold a weak reference to mAlive, and return early once the
 * object is gone.
 */
#include "shared/capturedocuments/KLMoviePlayback.h"

#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieTimeObserver.h"

#include "shared/utilities/NSStringServices.h"

#include "platform/av/Player.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kSeekTimescale = 1000;

double playbackSeconds(const platform::MediaTime &time)
{
    // A time with no finite length counts as 0, which keeps NaN and infinity out of the rounding
    // and clamping in currentTime.
    const double seconds = time.seconds();
    return std::isfinite(seconds) ? seconds : 0.0;
}

} // namespace

KLMoviePlayback::KLMoviePlayback(KLMovie &movie) : mMovie(movie) {}

KLMoviePlayback::~KLMoviePlayback() = default;

void KLMoviePlayback::playItem(const std::shared_ptr<platform::PlayerItem> &item)
{
    if (!item) {
        // Nothing to play: told as a failure, so that the editor says why.
        platform::Error error = mMovie.missingMediaError();
        if (!error)
            error = platform::Error::make(kKLMoviePlaybackErrorDomain, 1, QStringLiteral("The project has nothing to play."));
        postReadiness(error);
        return;
    }
    if (!mPlayer) {
        mPlayer = std::make_unique<platform::Player>(item);
        loadPlayerItem();
        return;
    }
    if (mPlayer->currentItem() == item)
        return;
    // Read before the swap, so that the new item continues at the position the old one had
    // reached.
    const platform::MediaTime time = mPlayer->currentTime();
    mPlayer->replaceCurrentItem(item);
    mPlayer->seekToTime(time);
    loadPlayerItem();
}

void KLMoviePlayback::loadPlayerItem()
{
    // Marks the newest request. If B replaces A before A has loaded, A's completion no longer
    // matches and only B's readiness is posted.
    mLoadingItem = mPlayer->currentItem();
    mLoadingItem->loadValuesAsynchronously(
        [this, alive = std::weak_ptr<bool>(mAlive), item = std::weak_ptr<platform::PlayerItem>(mLoadingItem)](const platform::Error &error) {
            if (alive.expired() || item.expired() || item.lock() != mLoadingItem)
                return;
            postReadiness(error ? error : mMovie.missingMediaError());
        });
}

void KLMoviePlayback::postReadiness(const platform::Error &error)
{
    QVariantMap userInfo;
    if (error)
        userInfo.insert(kKLMoviePlayerPreparationError, QVariant::fromValue(error));
    platform::NotificationCenter::defaultCenter().post(kKLMoviePlayerDidBecomeReadyNotification, &mMovie, userInfo);
}

void KLMoviePlayback::unload()
{
    // Without a loading item, a completion still under way finds no match and posts nothing.
    mLoadingItem.reset();
    mPlayer.reset();
    mRate = 0.0;
}

bool KLMoviePlayback::isPlayerReady() const
{
    return mPlayer && mPlayer->currentItem() && mPlayer->currentItem()->status() == platform::PlayerItem::Status::ReadyToPlay;
}

void KLMoviePlayback::play()
{
    changePlayRate(1.0);
}

void KLMoviePlayback::pause()
{
    changePlayRate(0.0);
}

void KLMoviePlayback::changePlayRate(double rate)
{
    mRate = rate;
    if (mPlayer)
        mPlayer->setRate(rate);
}

void KLMoviePlayback::setMovieTime(double seconds)
{
    // The observer hears of the requested time even when there is no player to seek.
    if (mTimeObserver)
        mTimeObserver->willUpdateTime(seconds);
    if (!mPlayer)
        return;
    const std::shared_ptr<platform::PlayerItem> item = mPlayer->currentItem();
    mPlayer->seekToTime(platform::MediaTime::fromSeconds(seconds, kSeekTimescale), {}, {},
                        [this, alive = std::weak_ptr<bool>(mAlive), item, seconds](bool finished) {
                            if (!finished || alive.expired() || !mPlayer)
                                return;
                            // The item was replaced during the seek, so the same time is sought
                            // again on the new one.
                            if (mPlayer->currentItem() != item) {
                                setMovieTime(seconds);
                                return;
                            }
                            if (mTimeObserver)
                                mTimeObserver->movieDidUpdateTime(mMovie, playbackSeconds(mPlayer->currentTime()));
                        });
}

double KLMoviePlayback::currentTime() const
{
    if (!mPlayer)
        return 0.0;
    // Rounds to whole milliseconds, so 1.23456 becomes 1.235, then limits the result to the
    // duration. While the duration is unknown it counts as 0, and so does the current time.
    const double rounded = std::round(playbackSeconds(mPlayer->currentTime()) * 1000.0) / 1000.0;
    return std::clamp(rounded, 0.0, std::max(0.0, playerDuration()));
}

QString KLMoviePlayback::currentTimeString() const
{
    return NSStringServices::timeFormatFromInterval(currentTime());
}

double KLMoviePlayback::playerDuration() const
{
    return mPlayer && mPlayer->currentItem() ? playbackSeconds(mPlayer->currentItem()->duration()) : 0.0;
}

void KLMoviePlayback::gotoBegining()
{
    if (mPlayer)
        mPlayer->seekToTime(platform::MediaTime(0, kSeekTimescale));
}

void KLMoviePlayback::gotoEndCompletionHandler(std::function<void(bool)> handler)
{
    // With nothing to seek in, the handler runs at once, before this method returns.
    if (!mPlayer || !mPlayer->currentItem()) {
        if (handler)
            handler(false);
        return;
    }
    mPlayer->seekToTime(mPlayer->currentItem()->duration(), {}, {}, std::move(handler));
}

void KLMoviePlayback::gotoTime(double seconds, std::function<void(bool)> handler)
{
    if (!mPlayer) {
        if (handler)
            handler(false);
        return;
    }
    mPlayer->seekToTime(platform::MediaTime::fromSeconds(seconds, kSeekTimescale), {}, {}, std::move(handler));
}
