#pragma once

#include "platform/av/VideoFrameSequence.h"

#include "MovieInput.h"
#include "TrackDecoder.h"
#include "VideoTrack.h"

#include <chrono>
#include <optional>

namespace platform::av {

// Every frame of the first video track from a time on: seeks once to the key
// frame at or before the time, then decodes forward, on as many threads as
// the decoder takes, passing over the frames shown before the time.
class FfmpegVideoFrameSequence : public VideoFrameSequence
{
public:
    static Result<std::unique_ptr<VideoFrameSequence>> open(const QString &path, std::chrono::milliseconds timeBudget,
                                                            const MediaTime &start, QSize size);

    Result<VideoFrame> next() override;

private:
    FfmpegVideoFrameSequence(std::unique_ptr<MovieInput> input, AVStream &stream, QSize size);
    // The next frame the decoder gives; null after the last.
    Result<FramePointer> decodeNext();
    Result<VideoFrame> shown(FramePointer frame);

    std::unique_ptr<MovieInput> mInput;
    std::optional<VideoTrack> mTrack;
    std::optional<TrackDecoder> mDecoder;
    QSize mSize;
    int64_t mStart = 0;    // the timestamp asked for
    bool mStarted = false; // a frame after it was decoded
    FramePointer mHeld;    // the latest frame at or before the start, until it is given
    FramePointer mReady;   // decoded, given after the held one
};

} // namespace platform::av
