#include "MovieTracks.h"

#include "CodecName.h"
#include "MovieErrors.h"

#include <algorithm>

namespace platform::av {

namespace {

int64_t movieStart(const AVFormatContext &context, const AVStream &stream)
{
    const int64_t start = context.start_time == AV_NOPTS_VALUE ? 0 : context.start_time;
    return av_rescale_q(start, AV_TIME_BASE_Q, stream.time_base);
}

MediaTime timeOf(int64_t timestamp, const AVStream &stream)
{
    return MediaTime(av_rescale_q(timestamp, stream.time_base, AVRational { 1, stream.time_base.den }), stream.time_base.den);
}

// The samples of a decoded frame, interleaved, from sample `from` on.
void appendInterleaved(const AVFrame &frame, int from, std::vector<float> &samples)
{
    const int channels = frame.ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame.format));
    for (int i = from; i < frame.nb_samples; ++i)
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(planar ? reinterpret_cast<const float *>(frame.extended_data[channel])[i]
                                     : reinterpret_cast<const float *>(frame.data[0])[i * channels + channel]);
}

} // namespace

Error MovieTracks::rewind(MovieInput &input)
{
    input.startCall();
    if (const int result = avformat_seek_file(input.context(), -1, INT64_MIN, INT64_MIN, INT64_MIN, 0); result < 0)
        return input.failure(kMovieDamaged, result);
    return {};
}

Result<VideoFrameTimes> MovieTracks::frameTimes(MovieInput &input, const AVStream &video)
{
    if (Error error = rewind(input))
        return error;
    const PacketPointer packet(av_packet_alloc());
    const int64_t start = movieStart(*input.context(), video);
    VideoFrameTimes times;
    int64_t lastShown = INT64_MIN;
    int result = 0;
    while ((result = av_read_frame(input.context(), packet.get())) >= 0) {
        if (packet->stream_index == video.index && packet->pts != AV_NOPTS_VALUE) {
            times.storedInShownOrder = times.storedInShownOrder && packet->pts > lastShown;
            lastShown = std::max(lastShown, packet->pts);
            times.starts.append(timeOf(packet->pts - start, video));
            if (packet->flags & AV_PKT_FLAG_KEY)
                times.keyFrameStarts.append(timeOf(packet->pts - start, video));
        }
        av_packet_unref(packet.get());
    }
    if (result != AVERROR_EOF)
        return input.failure(kMovieDamaged, result);
    std::sort(times.starts.begin(), times.starts.end());
    return times;
}

Result<std::vector<float>> MovieTracks::samples(MovieInput &input, const AVStream &audio, const MediaTime &start,
                                                const MediaTime &length)
{
    const AVCodec *decoder = avcodec_find_decoder(audio.codecpar->codec_id);
    if (!decoder)
        return movieError(kMovieUnsupportedCodec, input.path(), codecName(*audio.codecpar));
    CodecContextPointer codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), audio.codecpar) < 0 || avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return movieError(kMovieUnsupportedCodec, input.path(), codecName(*audio.codecpar));
    codec->request_sample_fmt = AV_SAMPLE_FMT_FLTP;
    if (Error error = rewind(input))
        return error;
    const int rate = audio.codecpar->sample_rate;
    const int64_t first = start.convertedTo(rate).value();
    const int64_t end = length.value() > 0 ? first + length.convertedTo(rate).value() : INT64_MAX;
    const int64_t movieOrigin = av_rescale_q(movieStart(*input.context(), audio), audio.time_base, AVRational { 1, rate });
    const PacketPointer packet(av_packet_alloc());
    const FramePointer frame(av_frame_alloc());
    std::vector<float> samples;
    bool ended = false;
    while (!ended) {
        const int read = av_read_frame(input.context(), packet.get());
        if (read < 0 && read != AVERROR_EOF)
            return input.failure(kMovieDamaged, read);
        if (read >= 0 && packet->stream_index != audio.index) {
            av_packet_unref(packet.get());
            continue;
        }
        avcodec_send_packet(codec.get(), read >= 0 ? packet.get() : nullptr);
        av_packet_unref(packet.get());
        while (avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
            if (frame->format != AV_SAMPLE_FMT_FLTP && frame->format != AV_SAMPLE_FMT_FLT)
                return movieError(kMovieUnsupportedCodec, input.path(), QStringLiteral("sound that is not decoded to float"));
            const int64_t at = av_rescale_q(frame->best_effort_timestamp, audio.time_base, AVRational { 1, rate }) - movieOrigin;
            if (at + frame->nb_samples > first && at < end)
                appendInterleaved(*frame, int(std::max<int64_t>(first - at, 0)), samples);
            ended = at >= end;
            av_frame_unref(frame.get());
        }
        ended = ended || read == AVERROR_EOF;
    }
    const size_t wanted = end == INT64_MAX ? samples.size() : size_t(end - first) * size_t(audio.codecpar->ch_layout.nb_channels);
    samples.resize(std::min(samples.size(), wanted));
    return samples;
}

} // namespace platform::av
