#include "VideoFrameDecoder.h"

#include "CodecName.h"
#include "DecodingPlan.h"
#include "DisplayGeometry.h"
#include "MovieErrors.h"

namespace platform::av {

VideoFrameDecoder::VideoFrameDecoder(MovieInput &input, AVStream &stream, CodecContextPointer codec)
    : mInput(input), mStream(stream), mCodec(std::move(codec)), mPacket(av_packet_alloc()), mFrame(av_frame_alloc())
{
}

Result<CodecContextPointer> openVideoDecoder(const MovieInput &input, const AVStream &stream, int threads)
{
    const AVCodecParameters &parameters = *stream.codecpar;
    const AVCodec *decoder = avcodec_find_decoder(parameters.codec_id);
    if (!decoder)
        return movieError(kMovieUnsupportedCodec, input.path(), codecName(parameters));
    // The size the file's header gives is checked before anything is
    // decoded; a size only the pictures give, by the decoder (max_pixels).
    if ((parameters.width != 0 || parameters.height != 0) && !isWithinLimits(QSize(parameters.width, parameters.height)))
        return movieError(kMovieTooLarge, input.path(),
                          QStringLiteral("%1 × %2 pixels").arg(parameters.width).arg(parameters.height));

    CodecContextPointer codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), &parameters) < 0)
        return input.failure(kMovieDamaged, AVERROR(ENOMEM));
    codec->pkt_timebase = stream.time_base;
    codec->thread_count = threads;
    AVDictionary *options = nullptr;
    av_dict_set_int(&options, "max_pixels", kMovieMaximumPixels, 0);
    const int result = avcodec_open2(codec.get(), decoder, &options);
    av_dict_free(&options);
    if (result < 0)
        return input.failure(kMovieUnsupportedCodec, result);
    return codec;
}

Result<std::unique_ptr<VideoFrameDecoder>> VideoFrameDecoder::open(MovieInput &input, int streamIndex)
{
    AVStream &stream = *input.context()->streams[streamIndex];
    // One thread: a frame is found by decoding a run of frames that each refer
    // to the one before, which FFmpeg's frame threads barely overlap, while
    // each extra thread brings decoder state of its own to set up and keep in
    // step. On 1080p screen recordings one thread was as fast or faster, for
    // a third less work (docs/platform-av.md).
    auto codec = openVideoDecoder(input, stream, 1);
    if (!codec)
        return codec.error();
    std::unique_ptr<VideoFrameDecoder> frameDecoder(new VideoFrameDecoder(input, stream, std::move(codec).value()));
    if (!frameDecoder->mPacket || !frameDecoder->mFrame)
        return input.failure(kMovieDamaged, AVERROR(ENOMEM));
    return frameDecoder;
}

Result<FramePointer> VideoFrameDecoder::frameAt(int64_t timestamp)
{
    if (mStream.start_time != AV_NOPTS_VALUE)
        timestamp = std::max(timestamp, mStream.start_time);
    if (Error error = mInput.seekBefore(mStream, timestamp))
        return error;
    avcodec_flush_buffers(mCodec.get());
    return decodeTo(timestamp);
}

Result<FramePointer> VideoFrameDecoder::decodeTo(int64_t timestamp)
{
    FramePointer shown;
    DecodingPlan plan(timestamp);
    bool draining = false;
    int readError = AVERROR_INVALIDDATA;
    while (!mInput.timedOut()) {
        if (!draining) {
            const int read = av_read_frame(mInput.context(), mPacket.get());
            if (read >= 0 && mPacket->stream_index == mStream.index) {
                mCodec->skip_frame = plan.discardFor(mPacket->pts);
                // A damaged packet is passed over; the frames of the others still count.
                avcodec_send_packet(mCodec.get(), mPacket.get());
            }
            av_packet_unref(mPacket.get());
            // At the end of the file, of what can be read of it, or of what
            // can be shown at the time, the frames still in the decoder count.
            const bool readEnough = plan.hasReadEnough(std::max(mCodec->has_b_frames, mStream.codecpar->video_delay));
            if (read < 0 || readEnough) {
                draining = true;
                if (read < 0 && read != AVERROR_EOF)
                    readError = read;
                avcodec_send_packet(mCodec.get(), nullptr);
            }
        }
        if (receiveFrames(timestamp, shown) != Progress::NeedsInput) {
            if (shown)
                return shown;
            return mInput.failure(kMovieDamaged, readError);
        }
    }
    return movieError(kMovieTimedOut, mInput.path());
}

VideoFrameDecoder::Progress VideoFrameDecoder::receiveFrames(int64_t timestamp, FramePointer &shown)
{
    for (;;) {
        const int result = avcodec_receive_frame(mCodec.get(), mFrame.get());
        if (result == AVERROR(EAGAIN))
            return Progress::NeedsInput;
        if (result < 0)
            return Progress::Ended;
        const int64_t start = mFrame->best_effort_timestamp;
        const bool after = start != AV_NOPTS_VALUE && start > timestamp;
        if (after && shown)
            return Progress::Found;
        if (!shown) {
            shown.reset(av_frame_alloc());
            if (!shown)
                return Progress::Ended;
        }
        av_frame_unref(shown.get());
        av_frame_move_ref(shown.get(), mFrame.get());
        if (after)
            return Progress::Found;
    }
}

} // namespace platform::av
