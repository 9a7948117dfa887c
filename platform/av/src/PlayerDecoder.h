#pragma once

#include "PlayerAudioSource.h"

#include "platform/av/CompositionAudioReader.h"
#include "platform/av/CompositionReader.h"
#include "platform/av/PlayerItem.h"

#include <QImage>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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
    // A full queue is filled again once it is down to this many, so that
    // the player wakes the decoding thread every other picture, not at each.
    static constexpr size_t kRefillAt = 2;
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

private:
    void run();
    bool needsSound() const;
    bool needsPicture() const;
    void decodeSound(std::unique_lock<std::mutex> &lock);
    void decodePicture(std::unique_lock<std::mutex> &lock);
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
    // Filling up the queue: from a new plan, or from kRefillAt, until it is full.
    bool mFilling = true;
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
