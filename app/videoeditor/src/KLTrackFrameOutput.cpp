/*
 * Fetches single frames of an item by seeking a player of its own: requestFrame() starts a seek,
 * the picture handler marks a frame as fresh and notifies, and takeNewFrame() hands it out once.
 * One seek runs at a time, and requests made meanwhile are dropped, not queued.
 */
#include "app/videoeditor/KLTrackFrameOutput.h"

#include "platform/av/Player.h"

KLTrackFrameOutput::KLTrackFrameOutput(std::shared_ptr<platform::PlayerItem> item, platform::Clock &clock,
                                       platform::AudioOutput &output, std::function<void()> newFrameHandler)
    : mItem(std::move(item)), mPlayer(std::make_unique<platform::Player>(mItem, clock, output)), mNewFrameHandler(std::move(newFrameHandler))
{
}

KLTrackFrameOutput::~KLTrackFrameOutput()
{
    mPlayer->removeVideoOutput();
}

void KLTrackFrameOutput::requestFrame(const platform::MediaTime &time, const QSize &size)
{
    const bool resized = !mOutput || mOutput->size() != size;
    // The time asked for last is sought again just when the size has changed.
    if (mSeeking || (!resized && mRequested == time) || size.isEmpty())
        return;
    if (!mOutput) {
        mOutput = mPlayer->videoOutput(size);
        mOutput->setPictureHandler([this] {
            mFresh = true;
            if (mNewFrameHandler)
                mNewFrameHandler();
        });
    } else if (resized) {
        mOutput->setSize(size);
    }
    mRequested = time;
    // Set before the seek, so that a completion that runs at once still clears it.
    mSeeking = true;
    // The weak pointer keeps a late completion from writing to a destroyed object.
    mPlayer->seekToTime(time, {}, {}, [this, alive = std::weak_ptr<bool>(mAlive)](bool) {
        if (alive.lock())
            mSeeking = false;
    });
}

std::optional<QImage> KLTrackFrameOutput::takeNewFrame()
{
    if (!mFresh || !mOutput)
        return std::nullopt;
    mFresh = false;
    return mOutput->image();
}
