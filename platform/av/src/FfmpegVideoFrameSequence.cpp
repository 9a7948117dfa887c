#include "FfmpegVideoFrameSequence.h"

#include "MovieErrors.h"
#include "VideoFrameDecoder.h"

namespace platform::av {

FfmpegVideoFrameSequence::FfmpegVideoFrameSequence(std::unique_ptr<MovieInput> input, AVStream &stream, QSize size)
    : mInput(std::move(input)), mPacket(av_packet_alloc()), mSize(size)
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
    AVStream *stream = (*input)->firstTrack(AVMEDIA_TYPE_VIDEO);
    if (!stream)
        return movieError(kMovieNoVideo, path);
    std::unique_ptr<FfmpegVideoFrameSequence> sequence(new FfmpegVideoFrameSequence(std::move(input).value(), *stream, size));
    auto codec = openVideoDecoder(*sequence->mInput, *stream, 0);
    if (!codec)
        return codec.error();
    sequence->mCodec = std::move(codec).value();
    if (!sequence->mPacket)
        return sequence->mInput->failure(kMovieDamaged, AVERROR(ENOMEM));
    if (Error error = sequence->seek(start))
        return error;
    return std::unique_ptr<VideoFrameSequence>(std::move(sequence));
}

Error FfmpegVideoFrameSequence::seek(const MediaTime &start)
{
    AVStream &stream = mTrack->stream();
    mStart = std::max(mTrack->timestampOf(start), stream.start_time == AV_NOPTS_VALUE ? INT64_MIN : stream.start_time);
    AVFormatContext *context = mInput->context();
    if (avformat_seek_file(context, stream.index, INT64_MIN, mStart, mStart, 0) >= 0)
        return {};
    // No key frame before it is known: read from the start.
    const int result = avformat_seek_file(context, -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE);
    return result >= 0 ? Error() : mInput->failure(kMovieDamaged, result);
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
        if (!frame)
            return mHeld ? shown(std::move(mHeld)) : Result<VideoFrame>(VideoFrame());
        if (mStarted)
            return shown(std::move(frame));
        const int64_t start = frame->best_effort_timestamp;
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
    for (;;) {
        FramePointer frame(av_frame_alloc());
        if (!frame)
            return mInput->failure(kMovieDamaged, AVERROR(ENOMEM));
        const int result = avcodec_receive_frame(mCodec.get(), frame.get());
        if (result >= 0)
            return frame;
        if (result == AVERROR_EOF)
            return FramePointer();
        if (result != AVERROR(EAGAIN))
            return mInput->failure(kMovieDamaged, result);
        if (mInput->timedOut())
            return movieError(kMovieTimedOut, mInput->path());
        if (Error error = readPacket())
            return error;
    }
}

Error FfmpegVideoFrameSequence::readPacket()
{
    if (mDraining)
        return movieError(kMovieDamaged, mInput->path(), QStringLiteral("the decoder holds frames back past the end"));
    const int read = av_read_frame(mInput->context(), mPacket.get());
    if (read < 0) {
        if (mInput->timedOut())
            return movieError(kMovieTimedOut, mInput->path());
        // At the end of the file, or of what can be read of it, the frames
        // still in the decoder count.
        mDraining = true;
        avcodec_send_packet(mCodec.get(), nullptr);
        return {};
    }
    // A damaged packet is passed over; the frames of the others still count.
    if (mPacket->stream_index == mTrack->stream().index)
        avcodec_send_packet(mCodec.get(), mPacket.get());
    av_packet_unref(mPacket.get());
    return {};
}

Result<VideoFrame> FfmpegVideoFrameSequence::shown(FramePointer frame)
{
    mStarted = true;
    return mTrack->scaledFrame(*frame, mSize);
}

} // namespace platform::av
