/*
 * Encodes planar float sound into an audio file through FFmpeg. Frames given to write gather in a
 * FIFO; whenever it holds a full encoder frame, encode takes that out, converts it to the
 * encoder's sample format and passes it to send, which moves finished packets into the container.
 * create opens container, encoder and file together, while finish encodes the remainder, drains
 * the encoder and closes the file. The private struct holds the state they share, and its finished
 * flag tells whether the file still takes sound.
 */
#include "platform/av/AudioFileWriter.h"

#include "AvPointers.h"
#include "FfmpegAudioSampleSequence.h"
#include "FfmpegMovieWriter.h"
#include "MovieErrors.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

using namespace av;

namespace {

struct AudioFifoFreer
{
    void operator()(AVAudioFifo *fifo) const { av_audio_fifo_free(fifo); }
};
using AudioFifoPointer = std::unique_ptr<AVAudioFifo, AudioFifoFreer>;

// The format asked for when the encoder takes it, else the encoder's first.
AVSampleFormat sampleFormatFor(const AVCodec &codec, const QString &asked)
{
    // A name FFmpeg does not know becomes AV_SAMPLE_FMT_NONE. That value also ends the encoder's
    // list, so it matches nothing in the loop and the first listed format is used.
    const AVSampleFormat wanted = av_get_sample_fmt(asked.toLatin1().constData());
    if (!codec.sample_fmts)
        return wanted == AV_SAMPLE_FMT_NONE ? AV_SAMPLE_FMT_FLT : wanted;
    for (const AVSampleFormat *format = codec.sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format)
        if (*format == wanted)
            return wanted;
    return codec.sample_fmts[0];
}

} // namespace

struct AudioFileWriter::Private
{
    QString path;
    int channels = 0;
    OutputContextPointer format;
    CodecContextPointer encoder;
    ResampleContextPointer converter;
    AudioFifoPointer pending; // planar float frames not yet encoded
    FramePointer frame { av_frame_alloc() };
    AVStream *stream = nullptr;
    PacketPointer packet { av_packet_alloc() };
    int frameSize = 0; // the frames the encoder takes at a time
    // Frames accepted from callers, without the silence finish may add.
    qint64 written = 0;
    qint64 encoded = 0;
    // Set once finish has begun or opening has failed; from then on write refuses and finish does
    // nothing.
    bool finished = false;

    Error open(double sampleRate, const AudioFileFormat &fileFormat);
    Error openEncoder(double sampleRate, const AudioFileFormat &fileFormat);
    Error encode(int frames);
    Error send(const AVFrame *input);
};

Error AudioFileWriter::Private::openEncoder(double sampleRate, const AudioFileFormat &fileFormat)
{
    const AVCodecDescriptor *descriptor = avcodec_descriptor_get_by_name(fileFormat.codec.toLatin1().constData());
    const AVCodec *codec = descriptor ? avcodec_find_encoder(descriptor->id) : nullptr;
    if (!codec)
        return movieError(kMovieNotWritable, path, QStringLiteral("no encoder for %1 sound").arg(fileFormat.codec));
    encoder.reset(avcodec_alloc_context3(codec));
    if (!encoder)
        return writingError(path, QStringLiteral("opening"), AVERROR(ENOMEM));
    encoder->sample_rate = int(std::lround(sampleRate));
    encoder->sample_fmt = sampleFormatFor(*codec, fileFormat.sampleFormat);
    av_channel_layout_default(&encoder->ch_layout, channels);
    encoder->time_base = AVRational { 1, encoder->sample_rate };
    if (fileFormat.bitRate > 0)
        encoder->bit_rate = fileFormat.bitRate;
    // Some containers keep the codec's setup data in their header instead of the packets. The
    // encoder must know before it is opened, since that is when it produces the data.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int result = avcodec_open2(encoder.get(), codec, nullptr); result < 0)
        return writingError(path, QStringLiteral("opening the %1 encoder").arg(fileFormat.codec), result);
    // avcodec_open2 fills in frame_size, so this has to follow it. An encoder that takes any size
    // gets 4096 frames at a time; one that reports 1024 gets exactly 1024.
    const bool anySize = encoder->frame_size <= 0 || (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    frameSize = anySize ? 4096 : encoder->frame_size;
    // Layout and rate are equal on both sides, so just the sample format changes. Without
    // resampling the converter holds nothing back, and encode relies on getting as many frames out
    // as it puts in.
    SwrContext *made = nullptr;
    if (swr_alloc_set_opts2(&made, &encoder->ch_layout, encoder->sample_fmt, encoder->sample_rate, &encoder->ch_layout,
                            AV_SAMPLE_FMT_FLTP, encoder->sample_rate, 0, nullptr)
            < 0
        || swr_init(made) < 0) {
        swr_free(&made);
        return movieError(kMovieNotWritable, path, QStringLiteral("no conversion to %1 samples").arg(fileFormat.sampleFormat));
    }
    converter.reset(made);
    pending.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels, frameSize));
    return pending && frame && packet ? Error() : writingError(path, QStringLiteral("opening"), AVERROR(ENOMEM));
}

// The order matters: the encoder needs the container's flags, the stream copies the opened
// encoder's parameters, and the header needs the stream. The file is created after the encoder
// opens, so an unknown codec leaves an existing file at that path untouched.
Error AudioFileWriter::Private::open(double sampleRate, const AudioFileFormat &fileFormat)
{
    AVFormatContext *context = nullptr;
    const QByteArray name = path.toUtf8();
    if (const int result = avformat_alloc_output_context2(&context, nullptr, fileFormat.container.toLatin1().constData(), name.constData());
        result < 0)
        return writingError(path, QStringLiteral("opening"), result);
    format.reset(context);
    if (Error error = openEncoder(sampleRate, fileFormat))
        return error;
    stream = avformat_new_stream(context, nullptr);
    if (!stream)
        return writingError(path, QStringLiteral("opening"), AVERROR(ENOMEM));
    if (const int result = avcodec_parameters_from_context(stream->codecpar, encoder.get()); result < 0)
        return writingError(path, QStringLiteral("opening"), result);
    // This is a request: avformat_write_header may choose another time base, which is why send
    // rescales each packet.
    stream->time_base = encoder->time_base;
    if (const int result = avio_open(&context->pb, name.constData(), AVIO_FLAG_WRITE); result < 0)
        return writingError(path, QStringLiteral("creating"), result);
    if (const int result = avformat_write_header(context, nullptr); result < 0)
        return writingError(path, QStringLiteral("writing the header"), result);
    return {};
}

// The next `frames` pending frames, in the encoder's sample format.
Error AudioFileWriter::Private::encode(int frames)
{
    std::vector<std::vector<float>> planes(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    std::vector<void *> input;
    for (std::vector<float> &plane : planes)
        input.push_back(plane.data());
    if (av_audio_fifo_read(pending.get(), input.data(), frames) != frames)
        return writingError(path, QStringLiteral("writing"), AVERROR_BUG);
    // The encoder may still hold a reference to the previous buffer. Unreferencing drops this one
    // and resets the fields, so they are filled in again and a new buffer is allocated.
    av_frame_unref(frame.get());
    frame->format = encoder->sample_fmt;
    frame->sample_rate = encoder->sample_rate;
    frame->nb_samples = frames;
    if (const int result = av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout); result < 0)
        return writingError(path, QStringLiteral("writing"), result);
    if (const int result = av_frame_get_buffer(frame.get(), 0); result < 0)
        return writingError(path, QStringLiteral("writing"), result);
    std::vector<const uint8_t *> in;
    for (void *plane : input)
        in.push_back(static_cast<const uint8_t *>(plane));
    if (const int result = swr_convert(converter.get(), frame->data, frames, in.data(), frames); result != frames)
        return writingError(path, QStringLiteral("converting"), result < 0 ? result : AVERROR_BUG);
    // Timestamps count frames, as the encoder's time base is one sample. At 1024 frames a call,
    // the third call uses 2048.
    frame->pts = encoded;
    encoded += frames;
    return send(frame.get());
}

// A frame to the encoder (none: the end), and every packet it has ready to the file.
Error AudioFileWriter::Private::send(const AVFrame *input)
{
    if (const int result = avcodec_send_frame(encoder.get(), input); result < 0)
        return writingError(path, QStringLiteral("encoding"), result);
    for (;;) {
        const int result = avcodec_receive_packet(encoder.get(), packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return {};
        if (result < 0)
            return writingError(path, QStringLiteral("encoding"), result);
        av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer takes over the packet's reference and leaves the packet blank, so it can be
        // reused without an unref.
        if (const int written = av_interleaved_write_frame(format.get(), packet.get()); written < 0)
            return writingError(path, QStringLiteral("writing"), written);
    }
}

AudioFileWriter::AudioFileWriter(std::unique_ptr<Private> data) : d(std::move(data)) {}

AudioFileWriter::~AudioFileWriter()
{
    // The result is dropped here, so a caller who needs to know whether the file was completed
    // calls finish first; this call then does nothing.
    static_cast<void>(finish());
}

Result<std::unique_ptr<AudioFileWriter>> AudioFileWriter::create(const QString &path, double sampleRate, int channels,
                                                                 const AudioFileFormat &format)
{
    if (sampleRate < 1000 || sampleRate > 768000 || channels < 1 || channels > 64)
        return movieError(kMovieBadInput, path, QStringLiteral("sound of %1 channels at %2 Hz").arg(channels).arg(sampleRate));
    auto d = std::make_unique<Private>();
    d->path = path;
    d->channels = channels;
    std::unique_ptr<AudioFileWriter> writer(new AudioFileWriter(std::move(d)));
    if (Error error = writer->d->open(sampleRate, format)) {
        // Keeps the destructor's finish from draining an encoder and writing a trailer for a file
        // that never opened fully. As finish then skips the closing too, the file is closed here.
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
    std::vector<void *> planes;
    for (int channel = 0; channel < d->channels; ++channel)
        planes.push_back(const_cast<float *>(buffers[channel]));
    if (av_audio_fifo_write(d->pending.get(), planes.data(), int(frames)) < frames)
        return writingError(d->path, QStringLiteral("writing"), AVERROR(ENOMEM));
    d->written += frames;
    // One write can complete several encoder frames, or none. With a frameSize of 1024, a first
    // write of 2500 encodes two and leaves 452 waiting.
    while (av_audio_fifo_size(d->pending.get()) >= d->frameSize)
        if (Error error = d->encode(d->frameSize))
            return error;
    return {};
}

Error AudioFileWriter::finish()
{
    if (d->finished)
        return {};
    // Set before the work, so a later call or the destructor cannot write a second trailer. Such a
    // call returns no error even if the first one failed.
    d->finished = true;
    Error error;
    if (const int rest = av_audio_fifo_size(d->pending.get()); rest > 0) {
        // An encoder of whole frames only gets the last one filled with silence.
        const bool whole = !(d->encoder->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
            && d->encoder->frame_size > 0;
        if (whole) {
            const std::vector<float> silence(size_t(d->frameSize - rest), 0.0f);
            // The channels all point to one block of zeros, which the FIFO just copies from. With
            // 452 of 1024 frames left, 572 are added.
            std::vector<void *> planes(size_t(d->channels), const_cast<float *>(silence.data()));
            av_audio_fifo_write(d->pending.get(), planes.data(), d->frameSize - rest);
        }
        error = d->encode(av_audio_fifo_size(d->pending.get()));
    }
    if (!error)
        error = d->send(nullptr);
    // Trailer and close are attempted even after an encoding error, so the file is not left open;
    // the encoding error is the one returned.
    const int trailer = av_write_trailer(d->format.get());
    const int closed = avio_closep(&d->format->pb);
    if (error)
        return error;
    if (trailer < 0 || closed < 0)
        return writingError(d->path, QStringLiteral("finishing"), trailer < 0 ? trailer : closed);
    return {};
}

qint64 AudioFileWriter::framesWritten() const { return d->written; }
const QString &AudioFileWriter::path() const { return d->path; }

} // namespace platform
