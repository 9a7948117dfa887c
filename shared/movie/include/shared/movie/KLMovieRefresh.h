#pragma once

#include "shared/movie/KLMovieTimeManagerDelegate.h"
#include "shared/movie/KLMovieTimeQueries.h"

#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <map>
#include <vector>

// How model changes reach the movie: the flags the composition code reads
// (what must be rebuilt), and one refresh per turn of the main event loop.
//
// The refresh. notifyDelegate() queues one call on the main thread (through
// platform::dispatchMain, never a timer) unless one is queued already; that
// call tells the delegate everything raised since the last one, then posts
// kKLMovieTimeManagerTimelineUpdateNotification while the composition must be
// rebuilt and, when the length may have changed, brings the canvas
// annotation to the movie's length and posts the duration notification on
// the next turn; then it brings a play position beyond the movie's new
// length back to its end, and last
// runs every completion handed to the notifyDelegate() calls it answers,
// each once. While a project loads (until finishLoading()) nothing is queued
// and completions are dropped.
//
// The play position. updateComposition() takes the player's time and posts
// "CurrentClipChangedNotification" when other clips play then, and
// "CurrentClipTimeNotification" when the time moved.
class KLMovieRefresh
{
public:
    explicit KLMovieRefresh(KLMovieTimeManager &manager);
    ~KLMovieRefresh();

    bool shouldUpdateComposition() const { return mShouldUpdateComposition; }
    void setShouldUpdateComposition(bool update);
    bool shouldUpdateAudio() const { return mShouldUpdateAudio; }
    void setShouldUpdateAudio(bool update);
    bool shouldUpdateVideo() const { return mShouldUpdateVideo; }
    void setShouldUpdateVideo(bool update);

    bool notificationsEnabled() const { return mNotificationsEnabled; }
    // The first call enables the refresh and queues one, with the length.
    void finishLoading();
    void notifyDelegate(bool durationChanged = false, std::function<void()> completion = {});
    // Posts the duration notification on the main thread, on a later turn.
    void postDurationUpdate() const;
    // Things moved on the timeline: the composition and the length are refreshed.
    void rearrange();

    // Follows the clip's "KLMovieClipUpdated": each flag its user
    // information does not set false is raised.
    void observeClip(const std::shared_ptr<KLMovieClip> &clip);
    void stopObservingClips();
    // The background music changed: the sound, and for its file the
    // composition, must be rebuilt, with the next refresh.
    void backgroundMusicDidChange(const QString &key);

    void updateComposition(double time);
    double movieCurrentTime() const { return mMovieCurrentTime; }
    // The clips playing at the play position (transitions included), by track.
    KLClipList currentPlayingClips();
    void updateClipsAtPlayingTime();

private:
    void refreshNow();
    void clipUpdated(const platform::Notification &notification);

    KLMovieTimeManager &mManager;
    bool mShouldUpdateComposition = true;
    bool mShouldUpdateAudio = false;
    bool mShouldUpdateVideo = false;
    bool mNotificationsEnabled = false;
    bool mShouldNotify = false;
    bool mShouldPostDurationUpdate = false;
    KLMovieUpdate mRaised;
    std::vector<std::function<void()>> mCompletions;
    double mMovieCurrentTime = 0.0;
    std::optional<KLClipList> mCurrentPlayingClips;
    std::map<const KLMovieClip *, platform::ObserverToken> mClipObservers;
    platform::ObserverToken mAnimationObserver;
};
