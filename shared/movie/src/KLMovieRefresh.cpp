/*
 * Gathers change requests from edits, clips, music and animations, and turns them into one refresh
 * on the main queue. The setters raise flags that stay in mRaised until a refresh hands them to
 * the delegate, and notifyDelegate queues refreshNow unless one is already waiting. Nothing is
 * queued until finishLoading has switched notifications on. The same object also remembers the
 * playback time and the clips playing at it, and posts notifications when either changes.
 */
#include "shared/movie/KLMovieRefresh.h"

#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "platform/foundation/Dispatch.h"

#include <algorithm>

namespace {

const QStringList kObservedMusicKeys = { QStringLiteral("volume"), QStringLiteral("fadeInDuration"),
                                         QStringLiteral("fadeOutDuration"), QStringLiteral("loop"),
                                         QStringLiteral("assetPath") };

// A flag of a clip's change: true unless the user information says false.
bool raisedBy(const QVariantMap &userInfo, const QString &key)
{
    return !userInfo.contains(key) || userInfo.value(key).toBool();
}

} // namespace

KLMovieRefresh::KLMovieRefresh(KLMovieTimeManager &manager)
    : mManager(manager),
      mAnimationObserver(platform::NotificationCenter::defaultCenter().addObserver(
          kKLMovieAnimationUpdated, [this](const platform::Notification &) { rearrange(); }))
{
}

KLMovieRefresh::~KLMovieRefresh() = default;

// Passing false lowers the standing flag but not mRaised: after true and then false, the next
// refresh still reports the composition to the delegate as changed. The audio and video setters
// work the same way.
void KLMovieRefresh::setShouldUpdateComposition(bool update)
{
    mShouldUpdateComposition = update;
    mRaised.composition = mRaised.composition || update;
}

void KLMovieRefresh::setShouldUpdateAudio(bool update)
{
    mShouldUpdateAudio = update;
    mRaised.audio = mRaised.audio || update;
}

void KLMovieRefresh::setShouldUpdateVideo(bool update)
{
    mShouldUpdateVideo = update;
    mRaised.video = mRaised.video || update;
}

void KLMovieRefresh::finishLoading()
{
    if (mNotificationsEnabled)
        return;
    mNotificationsEnabled = true;
    setShouldUpdateComposition(true);
    notifyDelegate(true);
}

void KLMovieRefresh::notifyDelegate(bool durationChanged, std::function<void()> completion)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // Until loading ends, a request is not queued and its completion is not kept; flags raised
    // through the setters do remain and go out with the first refresh.
    if (!mNotificationsEnabled)
        return;
    mShouldPostDurationUpdate = mShouldPostDurationUpdate || durationChanged;
    mRaised.duration = mRaised.duration || durationChanged;
    if (completion)
        mCompletions.push_back(std::move(completion));
    // Ten requests in one turn give one refresh: the first queues it, and the other nine only add
    // their flags and completions.
    if (mShouldNotify)
        return;
    mShouldNotify = true;
    // The weak reference lets the manager be destroyed before the queued call runs; the call then
    // does nothing.
    platform::dispatchMain([manager = mManager.weak_from_this()] {
        if (const std::shared_ptr<KLMovieTimeManager> owner = manager.lock())
            owner->refresh().refreshNow();
    });
}

// A request made while this runs queues the next refresh, and its completion
// waits for that one.
void KLMovieRefresh::refreshNow()
{
    // Cleared, and the flags and completions taken out, before the delegate is called, so that a
    // request it makes lands in the next refresh and is not lost.
    mShouldNotify = false;
    const KLMovieUpdate update = std::exchange(mRaised, KLMovieUpdate());
    const std::vector<std::function<void()>> completions = std::exchange(mCompletions, {});
    const std::shared_ptr<KLMovieInterface> movie = mManager.movie();
    // The position is taken before the delegate call: if it was 12 and the movie is then only 9
    // long, the movie is moved to 9 below.
    const double time = movie ? movie->currentTime() : 0.0;
    if (KLMovieTimeManagerDelegate *delegate = mManager.delegate())
        delegate->timeManagerDidUpdate(mManager, update);
    // Tested after the delegate call, so a delegate that lowers the flag there also holds back
    // this notification.
    if (mShouldUpdateComposition)
        mManager.post(kKLMovieTimeManagerTimelineUpdateNotification);
    if (mShouldPostDurationUpdate) {
        if (const std::shared_ptr<KLMovieAnnotation> canvas = mManager.canvas().getProjectCanvasTimelineObject())
            canvas->setDuration(mManager.queries().originalDuration());
        postDurationUpdate();
        mShouldPostDurationUpdate = false;
    }
    // The movie's length as the delegate has just made it.
    if (movie && time > movie->duration())
        movie->setMovieTime(movie->duration());
    for (const std::function<void()> &completion : completions)
        completion();
}

void KLMovieRefresh::postDurationUpdate() const
{
    platform::dispatchMain([manager = mManager.weak_from_this()] {
        if (const std::shared_ptr<KLMovieTimeManager> owner = manager.lock())
            owner->post(kKLMovieTimeManagerDurationDidUpdateNotification);
    });
}

void KLMovieRefresh::rearrange()
{
    setShouldUpdateComposition(true);
    notifyDelegate(true);
}

void KLMovieRefresh::observeClip(const std::shared_ptr<KLMovieClip> &clip)
{
    // Keyed by address, so observing a clip again replaces its entry and a change is not handled
    // twice.
    mClipObservers[clip.get()] = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieClipUpdated, static_cast<const KLTimelineObject *>(clip.get()),
        [this](const platform::Notification &notification) { clipUpdated(notification); });
}

void KLMovieRefresh::stopObservingClips()
{
    mClipObservers.clear();
}

// A notification that carries none of the three keys raises all three flags.
void KLMovieRefresh::clipUpdated(const platform::Notification &notification)
{
    if (raisedBy(notification.userInfo, kUpdateComposionParamName))
        setShouldUpdateComposition(true);
    if (raisedBy(notification.userInfo, kUpdateAudioParamName))
        setShouldUpdateAudio(true);
    if (raisedBy(notification.userInfo, kUpdateVideoParamName))
        setShouldUpdateVideo(true);
    notifyDelegate();
}

void KLMovieRefresh::backgroundMusicDidChange(const QString &key)
{
    if (!kObservedMusicKeys.contains(key))
        return;
    setShouldUpdateAudio(true);
    if (key == QLatin1String("assetPath"))
        setShouldUpdateComposition(true);
    notifyDelegate();
}

void KLMovieRefresh::updateComposition(double time)
{
    const double previous = mMovieCurrentTime;
    mMovieCurrentTime = time;
    const KLClipList playing = mManager.queries().clipsAtPlayTimeWithTransition(time);
    const KLClipList current = mCurrentPlayingClips.value_or(KLClipList());
    // Order is ignored: A, B against B, A is no change, while A, B against A alone is one. A list
    // not yet computed counts as empty.
    const bool same = playing.size() == current.size()
        && std::all_of(playing.cbegin(), playing.cend(), [&](const std::shared_ptr<KLMovieClip> &clip) { return current.contains(clip); });
    if (!same) {
        updateClipsAtPlayingTime();
        platform::NotificationCenter::defaultCenter().post(kCurrentClipChangedNotification);
    }
    if (time != previous)
        platform::NotificationCenter::defaultCenter().post(kCurrentClipTimeNotification, nullptr, { { kCurrentTimeKey, time } });
}

KLClipList KLMovieRefresh::currentPlayingClips()
{
    if (!mCurrentPlayingClips)
        updateClipsAtPlayingTime();
    KLClipList sorted = *mCurrentPlayingClips;
    // A copy is sorted, and stably: clips on tracks 1, 0, 1 come out as 0, 1, 1, with the two on
    // track 1 in their queried order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::shared_ptr<KLMovieClip> &first, const std::shared_ptr<KLMovieClip> &second) {
        return first->trackIndex() < second->trackIndex();
    });
    return sorted;
}

void KLMovieRefresh::updateClipsAtPlayingTime()
{
    mCurrentPlayingClips = mManager.queries().clipsAtPlayTimeWithTransition(mMovieCurrentTime);
}
