#pragma once

#include "FrameScaler.h"
#include "MovieInput.h"
#include "Yuv420Scaler.h"

#include "platform/av/MediaTime.h"

#include <future>
#include <optional>

namespace platform::av {

// A video track as a player shows it: from the start of the movie, turned as
// its display matrix asks, with square pixels; and our frames made of its
// decoded ones, in buffers of its own pool.
class VideoTrack
{
public:
    VideoTrack(const MovieInput &input, AVStream &stream);
    VideoTrack(const VideoTrack &) = delete;
    VideoTrack &operator=(const VideoTrack &) = delete;

    AVStream &stream() const { return mStream; }
    double frameRate() const { return mFrameRate; }
    // The size its pictures are shown at; empty for a track beyond the limits.
    QSize pixelSize() const;

    // The time from the start of the movie as a timestamp of the track.
    int64_t timestampOf(const MediaTime &time) const;

    // The decoded frame as shown, fitted into bounds when they are given.
    Result<VideoFrame> fittedFrame(AVFrame &decoded, QSize bounds);
    // The decoded frame as shown, scaled to size.
    Result<VideoFrame> scaledFrame(AVFrame &decoded, QSize size);
    // The same made on a thread of its own while the caller reads on: only
    // the frame's pixels are made there, from a reference of its own to the
    // decoded frame, and nothing of the input is read. A frame made meanwhile
    // waits for it.
    void startScaledFrame(const AVFrame &decoded, QSize size);
    // The frame started last, with its times, when it was started from the
    // same decoded picture; none otherwise. Either way it is done with.
    std::optional<Result<VideoFrame>> startedFrame(const AVFrame &decoded);
    // The decoded frame in its own 4:2:0 samples (no copy), or scaled to
    // `size` in 4:2:0; a null frame when its samples are not 4:2:0 in the
    // BT.601 or BT.709 matrix, or the track is turned for showing.
    Result<Yuv420Frame> yuv420Frame(const AVFrame &decoded, QSize size);

    // The size the decoded frame is shown at.
    QSize shownSize(AVFrame &decoded) const;

private:
    Result<VideoFrame> frame(const AVFrame &decoded, QSize shown);
    // Made pixels with the decoded frame's times; an error when none were made.
    Result<VideoFrame> timed(VideoFrame made, const AVFrame &decoded) const;
    // Waits for the frame started last, if any, so that the scaler is free.
    void waitForStartedFrame();
    int64_t startInTrack() const;
    // When the decoded frame starts and how long it lasts.
    std::pair<MediaTime, MediaTime> timesOf(const AVFrame &decoded) const;

    const MovieInput &mInput;
    AVStream &mStream;
    int mQuarterTurns = 0;
    double mFrameRate = 0;
    FrameScaler mScaler;
    Yuv420Scaler mYuvScaler;
    FramePool mPool;
    FramePointer mStartedFrom;
    std::future<VideoFrame> mStarted; // last: it is waited for before the scaler goes
};

} // namespace platform::av
