#pragma once

#include "platform/av/MediaTime.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class AudioOutput;
class Clock;
class Player;
class PlayerItem;
class PlayerVideoOutput;
} // namespace platform

// One timeline track's pictures for the blurs over the video: the track's
// own item in a player that is never started, with a video output. A
// picture is asked for by seeking the player to its time; it arrives later
// on the main thread, and the handler hears of it. While one seek decodes,
// no other starts: the next is asked for at the next draw, so a slow decode
// gives fewer pictures, never none. Main thread.
class KLTrackFrameOutput
{
public:
    KLTrackFrameOutput(std::shared_ptr<platform::PlayerItem> item, platform::Clock &clock, platform::AudioOutput &output,
                       std::function<void()> newFrameHandler);
    ~KLTrackFrameOutput();
    KLTrackFrameOutput(const KLTrackFrameOutput &) = delete;
    KLTrackFrameOutput &operator=(const KLTrackFrameOutput &) = delete;

    const std::shared_ptr<platform::PlayerItem> &item() const { return mItem; }
    // The picture at the time, decoded at the size (in pixels).
    void requestFrame(const platform::MediaTime &time, const QSize &size);
    // The picture that arrived since the last call, if one did.
    std::optional<QImage> takeNewFrame();

private:
    std::shared_ptr<platform::PlayerItem> mItem;
    std::unique_ptr<platform::Player> mPlayer;
    std::shared_ptr<platform::PlayerVideoOutput> mOutput;
    std::function<void()> mNewFrameHandler;
    std::optional<platform::MediaTime> mRequested;
    bool mSeeking = false;
    bool mFresh = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
