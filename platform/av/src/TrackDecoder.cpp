/*
 * Pulls frames out of a codec: receive() asks the decoder first and has readPacket() feed it one
 * more packet each time it wants input, until a frame, the end or an error comes.
 */
#include "TrackDecoder.h"

#include "MovieErrors.h"

namespace platform::av {

TrackDecoder::TrackDecoder(MovieInput &input, const AVStream &stream, CodecContextPointer codec)
    : mInput(input), mStream(stream), mCodec(std::move(codec)), mPacket(av_packet_alloc())
{
}

Result<bool> TrackDecoder::receive(AVFrame &frame)
{
    if (!mPacket)
        return mInput.failure(kMovieDamaged, AVERROR(ENOMEM));
    for (;;) {
        const int result = avcodec_receive_frame(mCodec.get(), &frame);
        if (result >= 0)
            return true;
        if (result == AVERROR_EOF)
            return false;
        if (result != AVERROR(EAGAIN))
            return mInput.failure(kMovieDamaged, result);
        if (mInput.timedOut())
            return movieError(kMovieTimedOut, mInput.path());
        if (Error error = readPacket())
            return error;
    }
}

Error TrackDecoder::readPacket()
{
    if (mDraining)
        return movieError(kMovieDamaged, mInput.path(), QStringLiteral("the decoder holds back more after the end"));
    const int read = av_read_frame(mInput.context(), mPacket.get());
    if (read < 0) {
        if (mInput.timedOut())
            return movieError(kMovieTimedOut, mInput.path());
        // Any failed read but a time-out starts the drain, not just the end of the file. The null
        // packet makes the decoder give out the frames it still holds and then AVERROR_EOF, which
        // receive() turns into false.
        mDraining = true;
        avcodec_send_packet(mCodec.get(), nullptr);
        return {};
    }
    if (mPacket->stream_index == mStream.index)
        avcodec_send_packet(mCodec.get(), mPacket.get());
    // Packets of other tracks are dropped here too; each read leaves a reference that must be let
    // go before the packet is used again.
    av_packet_unref(mPacket.get());
    return {};
}

} // namespace platform::av
