#pragma once

#include "PlayerAudioSource.h"

#include "platform/av/CompositionAudioReader.h"
#include "platform/av/CompositionReader.h"
#include "platform/av/PlayerItem.h"

#include <QImage>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// The thread of a player that decodes ahead of what it shows: the pictures
// of its plan, one after another, into a short queue, and its sound into
// the ring its audio source plays from. A new plan (a seek, a new rate, a
// new item) drops what was made for the one before. Pictures are made only
// while the plan has a size for them: an item whose pictures nobody shows
// is not decoded.
class PlayerDecoder
{
public:
    static constexpr size_t kQueuedPictures = 4;
    // While the player says when it takes its next picture, the decoding
    // thread wakes itself: kReadAhead before that moment to read the part of
    // the picture due then that is to be drawn, so that the player draws it
    // from the cache rather than from memory, and kRefillAfter after it to
    // fill the queue again. The player then wakes the thread only when the
    // queue runs down to kRunningLow pictures; not saying when it takes, to
    // kRefillAt (a full queue is filled again from there, so that it wakes
    // the thread every other picture).
    static constexpr size_t kRunningLow = 1;
    static constexpr size_t kRefillAt = 2;
    static constexpr std::chrono::milliseconds kReadAhead { 3 };
    static constexpr std::chrono::milliseconds kRefillAfter { 5 };
    // With sound, the thread looks at the ring at least this often.
    static constexpr std::chrono::milliseconds kSoundPoll { 5 };
    static constexpr qsizetype kSoundBlock = 960;  // 20 ms
    static constexpr qsizetype kSoundAhead = 9600; // 200 ms kept in the ring

    struct Plan
    {
        std::shared_ptr<const PlayerItem::Contents> contents;
        // Empty: no pictures.
        QSize pictureSize;
        MediaTime from;
        // Between pictures, negative backwards; zero: only the one at `from`.
        MediaTime step;
        // A key frame first, then the exact picture (scrubbing).
        bool keyFrameFirst = false;
        // The ring is filled from `from` on.
        bool sound = false;
    };
    struct Picture
    {
        MediaTime time;
        QImage image;
        bool exact = true;
        // Where it differs from the picture taken before it (all of it after
        // a new plan).
        QRect changed;
        // Read by the decoding thread shortly before it is due.
        bool warmed = false;
    };

    explicit PlayerDecoder(PlayerAudioSource &sound);
    ~PlayerDecoder();
    PlayerDecoder(const PlayerDecoder &) = delete;
    PlayerDecoder &operator=(const PlayerDecoder &) = delete;

    // Told on the decoding thread when a picture of the plan comes into the
    // empty queue.
    void setPictureHandler(std::function<void(quint64 plan)> handler);
    // The number of the new plan. With sound, the source must not be played
    // meanwhile: the ring starts again.
    quint64 setPlan(Plan plan);
    // The sound's mix from the next block on, without starting again.
    void setAudioMix(const std::optional<AudioMix> &mix);
    // The pictures due at the time (at or before it, backwards at or after
    // it) leave the queue; the last of them.
    std::optional<Picture> takeDue(const MediaTime &time);
    // Every picture made, the last of them.
    std::optional<Picture> takeAll();
    // When the first picture made is due.
    std::optional<MediaTime> nextPictureTime();
    // The player takes its next picture at about this moment.
    void expectTakeAt(std::chrono::steady_clock::time_point moment);
    // A picture the player no longer shows: the decoding thread lets go of it.
    void letGo(QImage picture);

private:
    void run();
    bool needsSound() const;
    bool needsPicture() const;
    void decodeSound(std::unique_lock<std::mutex> &lock);
    void decodePicture(std::unique_lock<std::mutex> &lock);
    bool needsWarming() const;
    void warmFrontPicture(std::unique_lock<std::mutex> &lock);
    void waitForWork(std::unique_lock<std::mutex> &lock);
    void letGoOfShownPictures(std::unique_lock<std::mutex> &lock);
    void readersFor(const std::shared_ptr<const PlayerItem::Contents> &contents);
    // The pictures leave the queue from its front up to `end`: the last of
    // them, where it differs from the one taken before.
    std::optional<Picture> takeUpTo(std::deque<Picture>::iterator end);

    PlayerAudioSource &mSound;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopping = false;
    Plan mPlan;
    quint64 mGeneration = 0;
    MediaTime mNextPicture;
    bool mPicturesDone = true;
    bool mKeyFrameNext = false;
    std::deque<Picture> mQueue;
    // Filling up the queue: from a new plan, after a picture is taken while
    // the player says when it takes, or from kRefillAt, until it is full.
    bool mFilling = true;
    // When the player takes its next picture, while it says so.
    std::optional<std::chrono::steady_clock::time_point> mNextTake;
    // Waiting for nothing but a wake-up.
    bool mWaitsUntimed = false;
    // Pictures the player let go of, and the decoding thread's own list to
    // let go of them outside the lock (both keep their room).
    std::vector<QImage> mShown;
    std::vector<QImage> mLettingGo;
    // What reading a picture ahead found, kept so that the reads are made.
    std::atomic<quint32> mWarmedSum = 0;
    bool mSoundSeekPending = false;
    std::optional<std::optional<AudioMix>> mPendingMix;
    std::function<void(quint64)> mPictureHandler;
    // The decoding thread's own.
    std::shared_ptr<const PlayerItem::Contents> mReadersContents;
    std::unique_ptr<CompositionReader> mPictures;
    std::unique_ptr<CompositionAudioReader> mSoundReader;
    std::vector<float> mSoundBlock;
    // The last picture made, and the plan it was made for.
    QImage mLastPicture;
    quint64 mLastPictureGeneration = 0;
    std::thread mThread;
};

} // namespace platform
