#pragma once

#include "platform/av/AudioMix.h"
#include "platform/av/Composition.h"
#include "platform/av/VideoComposition.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Player;

// What a player plays: a composition with, optionally, the video
// composition that draws its pictures and the audio mix of its sound. Made
// and used on the main thread; the player reads a copy of its contents on
// its own thread, so a change (a new mix) reaches the player at once and is
// never seen half made.
class PlayerItem
{
public:
    enum class Status { Unknown,
                        ReadyToPlay,
                        Failed };

    // An item's contents, as the player's thread reads them.
    struct Contents
    {
        Composition composition;
        std::optional<VideoComposition> videoComposition;
        std::optional<AudioMix> audioMix;

        // The time of one picture: the video composition's, else that of
        // the fastest video track's frame rate (1/30 s where none is known).
        MediaTime frameDuration() const;
    };

    explicit PlayerItem(Composition composition, std::optional<VideoComposition> videoComposition = {},
                        std::optional<AudioMix> audioMix = {});
    PlayerItem(const PlayerItem &) = delete;
    PlayerItem &operator=(const PlayerItem &) = delete;

    std::shared_ptr<const Contents> contents() const { return mContents; }
    const Composition &composition() const { return mContents->composition; }
    const std::optional<VideoComposition> &videoComposition() const { return mContents->videoComposition; }
    void setVideoComposition(const std::optional<VideoComposition> &videoComposition);
    const std::optional<AudioMix> &audioMix() const { return mContents->audioMix; }
    // Heard from the next moment on, also while the item plays.
    void setAudioMix(const std::optional<AudioMix> &audioMix);
    MediaTime duration() const { return mContents->composition.duration(); }
    // How long one picture lasts: the video composition's frame, else that of
    // the fastest video track, else 1/30 s.
    MediaTime frameDuration() const;

    // The position: the player's while one plays the item, else where the
    // item was last put (zero at first).
    MediaTime currentTime() const;
    // In a player: the player's seek. Else the item is put there, to be
    // played from there; the completion (on the main thread, later) is told
    // it finished.
    void seekToTime(const MediaTime &time, const MediaTime &toleranceBefore = {}, const MediaTime &toleranceAfter = {},
                    std::function<void(bool finished)> completion = {});
    // Whether a position was given to it before a player took it.
    bool hasPosition() const { return mHasPosition; }

    // Reads, on a thread of its own, what playing needs: every source file
    // opened, a picture of each of its video tracks decoded. The completion
    // runs on the main thread with the null error, or the first failure.
    void loadValuesAsynchronously(std::function<void(const Error &)> completion);
    Status status() const { return mStatus; }
    const Error &error() const { return mError; }

private:
    friend class Player;
    void setPlayer(Player *player) { mPlayer = player; }
    void setPosition(const MediaTime &time);
    void loaded(const Error &error);

    std::shared_ptr<const Contents> mContents;
    Player *mPlayer = nullptr;
    MediaTime mPosition;
    bool mHasPosition = false;
    Status mStatus = Status::Unknown;
    Error mError;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace platform
