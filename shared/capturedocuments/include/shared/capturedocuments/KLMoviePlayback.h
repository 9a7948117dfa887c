#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Error;
class Player;
class PlayerItem;
} // namespace platform
class KLMovie;
class KLMovieTimeObserver;

inline const QString kKLMoviePlayerDidBecomeReadyNotification = QStringLiteral("KLMoviePlayerDidBecomeReadyNotification");
inline const QString kKLMoviePlayerPreparationError = QStringLiteral("MoviePlayerPreparationError");
inline const QString kKLMoviePlaybackErrorDomain = QStringLiteral("pixmosa.capturedocuments.MoviePlayback");

// The player of a movie: it plays the time manager's player item and keeps
// playing it, at the same place, when the item is rebuilt after an edit.
//
// Readiness. Once an item's sources are read, the movie posts
// "KLMoviePlayerDidBecomeReadyNotification"; when they cannot be (a damaged
// or missing movie), the notification carries the error under
// "MoviePlayerPreparationError". Nothing is posted for an item that was
// replaced or dropped in the meantime.
//
// Rates. 1 plays with sound; other rates (2, 4, −1 …) are stepped by the
// player itself at the frame rate, and reaching an end stops there and
// posts the player's end notification. Seeks are exact.
//
// Main thread only.
class KLMoviePlayback
{
public:
    explicit KLMoviePlayback(KLMovie &movie);
    ~KLMoviePlayback();

    platform::Player *player() const { return mPlayer.get(); }
    // With no player yet, one for the item; with another item, the item
    // replaced and the player put back at its time.
    void playItem(const std::shared_ptr<platform::PlayerItem> &item);
    void unload();
    bool isPlayerReady() const;
    void setTimeObserver(KLMovieTimeObserver *observer) { mTimeObserver = observer; }
    KLMovieTimeObserver *timeObserver() const { return mTimeObserver; }

    void play();
    void pause();
    void stop() { pause(); }
    double playbackRate() const { return mRate; }
    bool isPlaying() const { return mRate != 0.0; }
    void changePlayRate(double rate);

    // Tells the observer, seeks exactly, and tells it the time reached; the
    // seek is made again when the item changed under it.
    void setMovieTime(double seconds);
    // Seconds, to the millisecond, within the item's length; 0 without a player.
    double currentTime() const;
    QString currentTimeString() const;
    double playerDuration() const;
    void gotoBegining();
    void gotoEndCompletionHandler(std::function<void(bool)> handler);
    // To the given end (the movie's length).
    void gotoTime(double seconds, std::function<void(bool)> handler);

private:
    void loadPlayerItem();
    void postReadiness(const platform::Error &error);

    KLMovie &mMovie;
    std::unique_ptr<platform::Player> mPlayer;
    std::shared_ptr<platform::PlayerItem> mLoadingItem;
    KLMovieTimeObserver *mTimeObserver = nullptr;
    double mRate = 0.0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
