/*
 * Gives the frames of a movie's video track in the order shown, beginning with the one on screen
 * at a chosen time. open() seeks and sets up the decoder; next() then decodes until it has a frame
 * to give. Which frame was on screen at the start is known only once a later one has been decoded,
 * so the latest candidate waits in mHeld and the later frame in mReady, for the call after.
 */
#include "FfmpegVideoFrameSequence.h"

#include "MovieErrors.h"
#include "VideoFrameDecoder.h"

namespace platform::av {

FfmpegVideoFrameSequence::FfmpegVideoFrameSequence(std::unique_ptr<MovieInput> input, AVStream &stream, QSize size)
    : mInput(std::move(input)), mSize(size)
{
    mTrack.emplace(*mInput, stream);
}

Result<std::unique_ptr<VideoFrameSequence>> FfmpegVideoFrameSequence::open(const QString &path, std::chrono::milliseconds timeBudget,
                                                                           const MediaTime &start, QSize size)
{
    if (size.isEmpty())
        return movieError(kMovieNoSize, path);
    auto input = MovieInput::open(path, timeBudget);
    if (!input)
        return input.error();
    AVStream *stream = (*input)->track(AVMEDIA_TYPE_VIDEO);
    if (!stream)
        return movieError(kMovieNoVideo, path);
    std::unique_ptr<FfmpegVideoFrameSequence> sequence(new FfmpegVideoFrameSequence(std::move(input).value(), *stream, size));
    auto codec = openVideoDecoder(*sequence->mInput, *stream, 0);
    if (!codec)
        return codec.error();
    sequence->mDecoder.emplace(*sequence->mInput, *stream, std::move(codec).value());
    // A time before the stream's first timestamp is raised to it; an unknown first timestamp
    // counts as INT64_MIN and leaves the time as asked.
    sequence->mStart = std::max(sequence->mTrack->timestampOf(start), stream->start_time == AV_NOPTS_VALUE ? INT64_MIN : stream->start_time);
    if (Error error = sequence->mInput->seekBefore(*stream, sequence->mStart))
        return error;
    return std::unique_ptr<VideoFrameSequence>(std::move(sequence));
}

Result<VideoFrame> FfmpegVideoFrameSequence::next()
{
    mInput->startCall();
    if (mReady)
        return shown(std::move(mReady));
    for (;;) {
        Result<FramePointer> decoded = decodeNext();
        if (!decoded)
            return decoded.error();
        FramePointer frame = std::move(decoded).value();
        // The track can end before a frame lies past the start: the held frame is then given, and
        // the call after it returns an empty VideoFrame.
        if (!frame)
            return mHeld ? shown(std::move(mHeld)) : Result<VideoFrame>(VideoFrame());
        if (mStarted)
            return shown(std::move(frame));
        const int64_t start = frame->best_effort_timestamp;
        // With a start of 100 and frames at 40, 80 and 120, 40 and then 80 are held; 120 ends the
        // search, 80 is given and 120 waits. A frame without a timestamp cannot end the search.
        if (start == AV_NOPTS_VALUE || start <= mStart) {
            mHeld = std::move(frame);
            continue;
        }
        mStarted = true;
        if (!mHeld)
            return shown(std::move(frame));
        mReady = std::move(frame);
        return shown(std::move(mHeld));
    }
}

Result<FramePointer> FfmpegVideoFrameSequence::decodeNext()
{
    FramePointer frame(av_frame_alloc());
    if (!frame)
        return mInput->failure(kMovieDamaged, AVERROR(ENOMEM));
    const Result<bool> received = mDecoder->receive(*frame);
    if (!received)
        return received.error();
    return *received ? std::move(frame) : FramePointer();
}

Result<VideoFrame> FfmpegVideoFrameSequence::shown(FramePointer frame)
{
    mStarted = true;
    return mTrack->scaledFrame(*frame, mSize);
}

} // namespace platform::av
