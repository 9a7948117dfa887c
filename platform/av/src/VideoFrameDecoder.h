#pragma once

#include "AvPointers.h"
#include "MovieInput.h"

namespace platform::av {

// A decoder of the video track `stream` of the input, on `threads` threads
// (0: as many as FFmpeg sees fit), refusing pictures beyond the movie limits.
Result<CodecContextPointer> openVideoDecoder(const MovieInput &input, const AVStream &stream, int threads);

// Decodes single frames of one video track: seeks to the key frame at or
// before a time and decodes forward to it, on the decoder's threads.
class VideoFrameDecoder
{
public:
    static Result<std::unique_ptr<VideoFrameDecoder>> open(MovieInput &input, int streamIndex);

    VideoFrameDecoder(const VideoFrameDecoder &) = delete;
    VideoFrameDecoder &operator=(const VideoFrameDecoder &) = delete;

    // The frame shown at `timestamp`, in the track's time base: the last that
    // starts at or before it, else the first after it.
    Result<FramePointer> frameAt(int64_t timestamp);

private:
    VideoFrameDecoder(MovieInput &input, AVStream &stream, CodecContextPointer codec);
    Result<FramePointer> decodeTo(int64_t timestamp);
    enum class Progress { NeedsInput,
                          Found,
                          Ended };
    // Takes the frames the decoder has ready into `shown`, until one starts
    // after `timestamp` (Found: the frame before it, or that one when it is
    // the first, is the answer) or the decoder has no more (Ended).
    Progress receiveFrames(int64_t timestamp, FramePointer &shown);

    MovieInput &mInput;
    AVStream &mStream;
    CodecContextPointer mCodec;
    PacketPointer mPacket;
    FramePointer mFrame;
};

} // namespace platform::av
