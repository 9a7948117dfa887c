/*
 * Keeps the range marked in trim mode and has the player report when playback reaches its end. A
 * mark area update replaces both the range and the player's boundary observer; leaving trim mode
 * clears them. The hooks supply the current player and receive the report, while restartTime
 * answers where playback should resume.
 */
#include "app/videoeditor/KLTrimBoundary.h"

#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"

#include "shared/movie/KLMovieTimeManager.h"

#include "platform/av/Player.h"

KLTrimBoundary::KLTrimBoundary(Hooks hooks) : mHooks(std::move(hooks))
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kKLMarkModeSessionMarkAreaUpdateNotification,
                                            [this](const platform::Notification &n) { didUpdateMarkArea(n); }));
    mObservers.push_back(center.addObserver(kKLMarkModeSessionEndTriggerNotification,
                                            [this](const platform::Notification &n) { didExitMarkMode(n); }));
}

KLTrimBoundary::~KLTrimBoundary()
{
    // The notification handlers capture this, so they go before the rest is torn down.
    mObservers.clear();
    clear();
}

std::optional<double> KLTrimBoundary::restartTime(const platform::MediaTime &time) const
{
    // The end itself counts as reached: for a range of 2 to 5 seconds, time 5 gives 2 and time 4.9
    // gives nothing.
    if (mRange && time >= mRange->end)
        return mRange->start.seconds();
    return std::nullopt;
}

void KLTrimBoundary::clear()
{
    mRange.reset();
    // A player that is not the main one any more has gone with its observers.
    if (mWatched && mHooks.player && mHooks.player() == mWatched)
        mWatched->removeTimeObserver(mToken);
    mWatched = nullptr;
    mToken = 0;
}

// The sender is the marked range; a range of a cut, or one that covers nothing, is no trim.
void KLTrimBoundary::didUpdateMarkArea(const platform::Notification &notification)
{
    if (notification.userInfo.value(kKLMarkModeSessionActionMode).toString() != QLatin1String("Trim") || !notification.sender)
        return;
    const auto *marked = static_cast<const KLTimeLineMarkObject *>(notification.sender);
    // Takes the previous boundary observer off its player before mToken is overwritten below.
    clear();
    mRange = Range { platform::MediaTime::fromSeconds(marked->start(), KLMovieTimeManager::kTimeScale),
                     platform::MediaTime::fromSeconds(marked->end(), KLMovieTimeManager::kTimeScale) };
    platform::Player *player = mHooks.player ? mHooks.player() : nullptr;
    // Without a player the range still stands, so restartTime keeps answering.
    if (!player)
        return;
    mWatched = player;
    // The callback holds mAlive weakly and tests it before it touches this.
    mToken = player->addBoundaryTimeObserver({ mRange->end }, [this, alive = std::weak_ptr<bool>(mAlive)] {
        if (!alive.expired() && mHooks.reachedEnd)
            mHooks.reachedEnd();
    });
}

void KLTrimBoundary::didExitMarkMode(const platform::Notification &notification)
{
    if (notification.userInfo.value(kKLMarkModeSessionAction).toUInt() == kKLMarkModeTrim)
        clear();
}
