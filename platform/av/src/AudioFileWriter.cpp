#include "platform/av/AudioFileWriter.h"

#include "AvPointers.h"
#include "FfmpegMovieWriter.h"
#include "MovieErrors.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

using namespace av;

struct AudioFileWriter::Private
{
    QString path;
    int channels = 0;
    OutputContextPointer format;
    AVStream *stream = nullptr;
    PacketPointer packet { av_packet_alloc() };
    std::vector<float> interleaved;
    qint64 written = 0;
    bool finished = false;

    Error open(double sampleRate);
};

Error AudioFileWriter::Private::open(double sampleRate)
{
    AVFormatContext *context = nullptr;
    const QByteArray name = path.toUtf8();
    if (const int result = avformat_alloc_output_context2(&context, nullptr, "wav", name.constData()); result < 0)
        return writingError(path, QStringLiteral("opening"), result);
    format.reset(context);
    stream = avformat_new_stream(context, nullptr);
    if (!stream || !packet)
        return writingError(path, QStringLiteral("opening"), AVERROR(ENOMEM));
    AVCodecParameters &parameters = *stream->codecpar;
    parameters.codec_type = AVMEDIA_TYPE_AUDIO;
    parameters.codec_id = AV_CODEC_ID_PCM_F32LE;
    parameters.format = AV_SAMPLE_FMT_FLT;
    parameters.sample_rate = int(std::lround(sampleRate));
    av_channel_layout_default(&parameters.ch_layout, channels);
    parameters.bits_per_coded_sample = 32;
    parameters.block_align = channels * 4;
    parameters.bit_rate = int64_t(parameters.sample_rate) * channels * 32;
    stream->time_base = AVRational { 1, parameters.sample_rate };
    if (const int result = avio_open(&context->pb, name.constData(), AVIO_FLAG_WRITE); result < 0)
        return writingError(path, QStringLiteral("creating"), result);
    if (const int result = avformat_write_header(context, nullptr); result < 0)
        return writingError(path, QStringLiteral("writing the header"), result);
    return {};
}

AudioFileWriter::AudioFileWriter(std::unique_ptr<Private> data) : d(std::move(data)) {}

AudioFileWriter::~AudioFileWriter()
{
    static_cast<void>(finish());
}

Result<std::unique_ptr<AudioFileWriter>> AudioFileWriter::create(const QString &path, double sampleRate, int channels)
{
    if (sampleRate < 1000 || sampleRate > 768000 || channels < 1 || channels > 64)
        return movieError(kMovieBadInput, path, QStringLiteral("sound of %1 channels at %2 Hz").arg(channels).arg(sampleRate));
    auto d = std::make_unique<Private>();
    d->path = path;
    d->channels = channels;
    std::unique_ptr<AudioFileWriter> writer(new AudioFileWriter(std::move(d)));
    if (Error error = writer->d->open(sampleRate)) {
        writer->d->finished = true;
        if (writer->d->format && writer->d->format->pb)
            avio_closep(&writer->d->format->pb);
        return error;
    }
    return writer;
}

Error AudioFileWriter::write(const float *const *buffers, qsizetype frames)
{
    if (d->finished || frames <= 0)
        return d->finished ? movieError(kMovieNotWritable, d->path, QStringLiteral("written after its end")) : Error();
    d->interleaved.resize(size_t(frames) * size_t(d->channels));
    for (qsizetype frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < d->channels; ++channel)
            d->interleaved[size_t(frame) * size_t(d->channels) + size_t(channel)] = buffers[channel][frame];
    AVPacket &packet = *d->packet;
    if (const int result = av_new_packet(&packet, int(d->interleaved.size() * sizeof(float))); result < 0)
        return writingError(d->path, QStringLiteral("writing"), result);
    std::memcpy(packet.data, d->interleaved.data(), d->interleaved.size() * sizeof(float));
    packet.stream_index = d->stream->index;
    packet.pts = packet.dts = d->written;
    packet.duration = frames;
    const int result = av_write_frame(d->format.get(), &packet);
    av_packet_unref(&packet);
    if (result < 0)
        return writingError(d->path, QStringLiteral("writing"), result);
    d->written += frames;
    return {};
}

Error AudioFileWriter::finish()
{
    if (d->finished)
        return {};
    d->finished = true;
    const int trailer = av_write_trailer(d->format.get());
    const int closed = avio_closep(&d->format->pb);
    if (trailer < 0 || closed < 0)
        return writingError(d->path, QStringLiteral("finishing"), trailer < 0 ? trailer : closed);
    return {};
}

qint64 AudioFileWriter::framesWritten() const { return d->written; }
const QString &AudioFileWriter::path() const { return d->path; }

} // namespace platform
