#pragma once

#include "platform/av/PlayerItem.h"
#include "platform/av/PlayerVideoOutput.h"

#include "platform/foundation/Clock.h"
#include "platform/sound/AudioOutput.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class PlayerAudioSource;
class PlayerDecoder;

// Sent when playing reaches the end of the item, or its start playing
// backwards (sender: the PlayerItem).
inline const QString kPlayerItemDidPlayToEndTimeNotification = QStringLiteral("AVPlayerItemDidPlayToEndTimeNotification");

// Plays a PlayerItem: its pictures into a video output, its sound into the
// process's audio output, by one clock.
//
// The clock. At rate 1 with a sound server, the moment of the item's sound
// being heard (the stream's played frames, its latency included) is the
// time, and the pictures follow it. Otherwise (other rates, no sound
// server) the time runs on the given Clock, silently; without a sound
// server the reason is logged once. On a clock that follows another
// player (PlayerClock) the time is always the clock's, sound or not.
//
// Rates: 1 plays with sound; any other (2, 4, −1 …) steps exact pictures at
// the item's frame rate through the item, without sound (backwards through
// the frames kept of the group of pictures). Reaching the end, or the start
// backwards, stops at it and posts kPlayerItemDidPlayToEndTimeNotification.
//
// Decoding runs ahead on a thread of the player with a short queue of
// pictures, each shown when the clock reaches it (the player's tick comes
// when the next picture is due, at least once a frame; without a video
// output only when an observer or the end is due); periodic observers are
// called at most once a frame, never on a busy timer. Main thread only.
class Player
{
public:
    explicit Player(std::shared_ptr<PlayerItem> item = {}, Clock &clock = Clock::steady(),
                    AudioOutput &output = AudioOutput::shared());
    ~Player();
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    std::shared_ptr<PlayerItem> currentItem() const { return mItem; }
    // Plays the item from where it was put, or else from the position
    // (within its length), at the same rate.
    void replaceCurrentItem(const std::shared_ptr<PlayerItem> &item);

    void play() { setRate(1.0); }
    void pause() { setRate(0.0); }
    double rate() const { return mRate; }
    void setRate(double rate);
    // Whether the sound is the clock now.
    bool playsSound() const { return mPlaysSound; }

    MediaTime currentTime() const;
    // With no tolerance the picture shown is the exact one; with one, the
    // key frame before the time first (quickly, for scrubbing), then the
    // exact one. The completion runs on the main thread: true once the
    // picture is there (at once without an output), false when another seek
    // or item came first.
    void seekToTime(const MediaTime &time, const MediaTime &toleranceBefore = {}, const MediaTime &toleranceAfter = {},
                    std::function<void(bool finished)> completion = {});
    // The frame of the sound stream that carries the item's time, while the
    // sound plays and remembers it.
    std::optional<qint64> streamFrameOfItemTime(const MediaTime &time) const;

    // Called with the time about every interval while playing (at most once
    // a frame), and whenever the time jumps or playing starts or stops.
    int addPeriodicTimeObserver(const MediaTime &interval, std::function<void(const MediaTime &)> observer);
    // Called when playing passes one of the times.
    int addBoundaryTimeObserver(const QList<MediaTime> &times, std::function<void()> observer);
    void removeTimeObserver(int token);

    // The one video output; made on first use.
    std::shared_ptr<PlayerVideoOutput> videoOutput(QSize size);
    void removeVideoOutput();

private:
    friend class PlayerItem;
    friend class PlayerVideoOutput;
    struct PeriodicObserver
    {
        int token;
        MediaTime interval;
        std::optional<MediaTime> lastCalled;
        std::function<void(const MediaTime &)> call;
    };
    struct BoundaryObserver
    {
        int token;
        QList<MediaTime> times;
        std::function<void()> call;
    };

    MediaTime duration() const;
    MediaTime step() const;
    void plan(const MediaTime &from, bool keyFrameFirst = false);
    void startSound();
    void stopSound();
    void startTicks();
    void scheduleTick(quint64 ticks);
    MediaTime untilObserverOrEnd() const;
    void tick(quint64 ticks);
    void reachEnd(const MediaTime &at);
    void showPictures(const std::optional<MediaTime> &dueAt);
    void pictureReady(quint64 plan);
    void finishSeek(bool finished);
    void callPeriodicObservers(const MediaTime &time, bool jumped);
    void callBoundaryObservers(const MediaTime &from, const MediaTime &to);
    void itemAudioMixChanged();
    void itemVideoCompositionChanged();
    void outputResized();

    Clock &mClock;
    AudioOutput &mOutput;
    QObject mTicker;
    std::shared_ptr<PlayerItem> mItem;
    std::unique_ptr<PlayerAudioSource> mSound;
    std::unique_ptr<PlayerDecoder> mDecoder;
    std::shared_ptr<PlayerVideoOutput> mVideoOutput;
    double mRate = 0.0;
    bool mPlaysSound = false;
    bool mSoundAdded = false;
    MediaTime mOrigin;
    double mOriginClock = 0.0;
    MediaTime mLastTime;
    quint64 mTicks = 0;
    quint64 mPlan = 0;
    std::optional<quint64> mSeekPlan;
    std::function<void(bool)> mSeekCompletion;
    std::vector<PeriodicObserver> mPeriodicObservers;
    std::vector<BoundaryObserver> mBoundaryObservers;
    int mNextToken = 1;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace platform
