/*
 * Decodes the sound of a file, or of bytes handed in by a callback, into float samples, one buffer
 * per channel, at a chosen rate and channel count. The two ways of opening differ only in how the
 * demuxer gets its bytes and share the rest of the setup. Reading pulls: while too few converted
 * frames wait, a packet goes through the decoder and the resampler into the pending buffers, from
 * which the caller's are filled. The demuxer, decoder, resampler and pending buffers each hold
 * data read ahead, so a jump has to empty them all together.
 */
#include "platform/av/AudioFileReader.h"

#include "AvPointers.h"
#include "FfmpegAudioSampleSequence.h"
#include "MovieErrors.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>

namespace platform {

using namespace av;

namespace {

// The side pair's label depends on the whole layout. In 5.1 with side speakers and no back ones,
// the side pair is the surround pair; in 7.1 the back pair takes those labels and the side pair
// becomes the direct surrounds.
quint32 labelOf(AVChannel channel, const AVChannelLayout &layout)
{
    const bool hasBack = av_channel_layout_index_from_channel(&layout, AV_CHAN_BACK_LEFT) >= 0;
    switch (channel) {
    case AV_CHAN_FRONT_LEFT:
        return channellabel::kLeft;
    case AV_CHAN_FRONT_RIGHT:
        return channellabel::kRight;
    case AV_CHAN_FRONT_CENTER:
        return channellabel::kCenter;
    case AV_CHAN_LOW_FREQUENCY:
        return channellabel::kLFEScreen;
    case AV_CHAN_BACK_LEFT:
        return channellabel::kLeftSurround;
    case AV_CHAN_BACK_RIGHT:
        return channellabel::kRightSurround;
    case AV_CHAN_SIDE_LEFT:
        return hasBack ? channellabel::kLeftSurroundDirect : channellabel::kLeftSurround;
    case AV_CHAN_SIDE_RIGHT:
        return hasBack ? channellabel::kRightSurroundDirect : channellabel::kRightSurround;
    case AV_CHAN_FRONT_LEFT_OF_CENTER:
        return channellabel::kLeftCenter;
    case AV_CHAN_FRONT_RIGHT_OF_CENTER:
        return channellabel::kRightCenter;
    case AV_CHAN_BACK_CENTER:
        return channellabel::kCenterSurround;
    default:
        return channellabel::kUnknown;
    }
}

QMap<QString, QString> tagsOf(const AVDictionary *container, const AVDictionary *track)
{
    QMap<QString, QString> tags;
    // The container comes second, and insert() replaces, so its value wins over the track's for
    // the same key. Keys are lower-cased first, so "TITLE" and "title" count as one.
    for (const AVDictionary *dictionary : { track, container }) {
        const AVDictionaryEntry *entry = nullptr;
        // An empty key with the ignore-suffix flag matches every entry, which makes this a walk
        // through the dictionary.
        while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)))
            tags.insert(QString::fromUtf8(entry->key).toLower(), QString::fromUtf8(entry->value));
    }
    return tags;
}

// A source's I/O context with its buffer, which FFmpeg may have replaced.
struct SourceContextFreer
{
    void operator()(AVIOContext *context) const
    {
        av_freep(&context->buffer);
        avio_context_free(&context);
    }
};
using SourceContextPointer = std::unique_ptr<AVIOContext, SourceContextFreer>;

constexpr int kSourceBufferBytes = 4096;
// How much of a stream is looked at to find its format.
constexpr int64_t kSourceProbeBytes = 64 * 1024;

} // namespace

struct AudioFileReader::Private
{
    QString path;
    // A source's: it outlives the format context that reads through it.
    ByteSource source;
    // Members are destroyed in reverse order, so the format context goes before the I/O context it
    // reads through, and that before the callback. Keep this order when adding members.
    SourceContextPointer io;
    FormatContextPointer format;
    CodecContextPointer codec;
    ResampleContextPointer resampler;
    PacketPointer packet { av_packet_alloc() };
    FramePointer frame { av_frame_alloc() };
    // Owned by the format context, not by this pointer.
    AVStream *stream = nullptr;
    // Zero or less, here and for the channels, asks for the file's own value, which
    // openResampler() fills in.
    double outputRate = 0;
    int outputChannels = 0;
    std::vector<quint32> labels;
    qint64 length = 0;
    QMap<QString, QString> tags;
    QByteArray cover;
    // Converted frames not read yet, one vector per output channel, from `pendingStart` on.
    std::vector<std::vector<float>> pending;
    size_t pendingStart = 0;
    qint64 seekTarget = 0; // the file frame the next decoded frames are cut to
    // False from a seek until the first decoded frame after it has been lined up with the target.
    bool placed = true;
    // Two stages of the end: the demuxer has no more packets, though the decoder may still hold
    // frames; then `ended`, when the decoder has given its last and read() decodes no more.
    bool inputEnded = false;
    bool ended = false;

    // The byte position of the first packet of the track that reports one above zero; zero until
    // such a packet is read.
    qint64 dataOffset = 0;

    Error failure(int result) const { return movieError(kMovieDamaged, path, avErrorText(result)); }
    static int readSource(void *opaque, uint8_t *buffer, int size);
    static Result<std::unique_ptr<AudioFileReader>> finishOpening(std::unique_ptr<Private> d);
    Error openDecoder();
    Error openResampler();
    void readDescription();
    // Every channel holds the same number of samples, so the first one speaks for all.
    size_t pendingFrames() const { return pending.empty() ? 0 : pending[0].size() - pendingStart; }
    Result<bool> decodeFrame();
    Error convert(const AVFrame *input);
    void dropBeforeTarget(const AVFrame &input);
};

Error AudioFileReader::Private::openDecoder()
{
    const AVCodec *decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return movieError(kMovieUnsupportedCodec, path, QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id)));
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0)
        return failure(AVERROR(ENOMEM));
    // Packet times are in the stream's time base. The decoder needs to know it to move a frame's
    // time along when it skips samples at its start, and dropBeforeTarget() relies on those times.
    codec->pkt_timebase = stream->time_base;
    if (const int result = avcodec_open2(codec.get(), decoder, nullptr); result < 0)
        return movieError(kMovieUnsupportedCodec, path, avErrorText(result));
    // Some files give a channel count without saying which speaker is which; FFmpeg's default
    // layout for that count stands in.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&codec->ch_layout, codec->ch_layout.nb_channels);
    // Later conversions between times and frames divide by this rate.
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
        return movieError(kMovieDamaged, path, QStringLiteral("sound without a rate or channels"));
    return {};
}

Error AudioFileReader::Private::openResampler()
{
    if (outputRate <= 0)
        outputRate = codec->sample_rate;
    if (outputChannels <= 0)
        outputChannels = codec->ch_layout.nb_channels;
    // Checked after the defaults are filled in, so the limits hold for the file's own values as
    // well as for those asked for.
    if (outputRate < 1000 || outputRate > 768000 || outputChannels > 64)
        return movieError(kMovieBadInput, path, QStringLiteral("sound of %1 channels at %2 Hz").arg(outputChannels).arg(outputRate));
    AVChannelLayout layout {};
    // With an equal channel count the file's own layout is kept and nothing is remixed. Otherwise
    // the default layout for the count is used, so six channels asked for as two are mixed down to
    // stereo.
    if (outputChannels == codec->ch_layout.nb_channels)
        av_channel_layout_copy(&layout, &codec->ch_layout);
    else
        av_channel_layout_default(&layout, outputChannels);
    SwrContext *context = nullptr;
    // Planar float gives one plane per channel, which is how `pending` is laid out. The resampler
    // takes whole rates, so the output rate is rounded here.
    int result = swr_alloc_set_opts2(&context, &layout, AV_SAMPLE_FMT_FLTP, int(std::lround(outputRate)), &codec->ch_layout,
                                     codec->sample_fmt, codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    resampler.reset(context);
    if (result >= 0)
        result = swr_init(resampler.get());
    pending.assign(size_t(outputChannels), {});
    return result >= 0 ? Error() : movieError(kMovieUnsupportedCodec, path, avErrorText(result));
}

void AudioFileReader::Private::readDescription()
{
    const AVChannelLayout &layout = codec->ch_layout;
    // These labels describe the file's channels, in the file's order, also when the output has
    // another count.
    for (int i = 0; i < layout.nb_channels; ++i)
        labels.push_back(labelOf(av_channel_layout_channel_from_index(&layout, unsigned(i)), layout));
    // The length is in frames at the file's rate: a duration of 2500 in a time base of 1/1000 at
    // 44100 Hz gives 110250. The track's duration is preferred to the container's, and with
    // neither the length stays zero.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        length = av_rescale_q(stream->duration, stream->time_base, AVRational { 1, codec->sample_rate });
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        length = av_rescale_q(format->duration, AVRational { 1, AV_TIME_BASE }, AVRational { 1, codec->sample_rate });
    tags = tagsOf(format->metadata, stream->metadata);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream *other = format->streams[i];
        if ((other->disposition & AV_DISPOSITION_ATTACHED_PIC) && other->attached_pic.size > 0) {
            cover = QByteArray(reinterpret_cast<const char *>(other->attached_pic.data), other->attached_pic.size);
            break;
        }
    }
}

// One more decoded frame into `pending`; false once the decoder has given its last.
Result<bool> AudioFileReader::Private::decodeFrame()
{
    // The decoder is asked for a frame before it is fed, since one packet may yield several frames
    // or none yet.
    while (true) {
        const int received = avcodec_receive_frame(codec.get(), frame.get());
        if (received == 0) {
            // Must come before the conversion: the resampler can only drop output it has not
            // handed out yet.
            dropBeforeTarget(*frame);
            const Error error = convert(frame.get());
            av_frame_unref(frame.get());
            if (error)
                return error;
            return true;
        }
        if (received == AVERROR_EOF)
            return false;
        if (received != AVERROR(EAGAIN))
            return failure(received);
        if (inputEnded)
            return false;
        const int result = av_read_frame(format.get(), packet.get());
        if (result == AVERROR_EOF) {
            inputEnded = true;
            // A null packet tells the decoder that no more input follows; it then gives up the
            // frames it held back and reports its end.
            avcodec_send_packet(codec.get(), nullptr);
            continue;
        }
        if (result < 0)
            return failure(result);
        if (packet->stream_index == stream->index && dataOffset == 0 && packet->pos > 0)
            dataOffset = packet->pos;
        // Packets of other streams, such as cover pictures, are passed over.
        const int sent = packet->stream_index == stream->index ? avcodec_send_packet(codec.get(), packet.get()) : 0;
        av_packet_unref(packet.get());
        // A packet the decoder finds invalid is skipped and decoding goes on with the next, so one
        // damaged spot does not end the sound.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
            return failure(sent);
    }
}

// After a seek: the frames of the first decoded frame before the target are cut off.
void AudioFileReader::Private::dropBeforeTarget(const AVFrame &input)
{
    if (placed)
        return;
    // Set even when the frame has no time to compare; its samples are then used from the first on.
    placed = true;
    if (input.best_effort_timestamp == AV_NOPTS_VALUE)
        return;
    // Takes off the start time that seek() added, so that both count frames from the start of the
    // track.
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    const qint64 frameStart = av_rescale_q(input.best_effort_timestamp - start, stream->time_base, AVRational { 1, codec->sample_rate });
    const qint64 skip = std::max<qint64>(0, seekTarget - frameStart);
    // The skip is counted at the file's rate but dropped at the output's: 441 frames at 44100 Hz
    // become 480 at 48000 Hz.
    if (skip > 0)
        swr_drop_output(resampler.get(), int(std::llround(double(skip) * outputRate / codec->sample_rate)));
}

Error AudioFileReader::Private::convert(const AVFrame *input)
{
    // Null input adds nothing and draws out the samples the resampler still holds, as read() does
    // at the end.
    const int count = input ? input->nb_samples : 0;
    // An upper bound on what the conversion can give, not the exact number.
    const int room = swr_get_out_samples(resampler.get(), count);
    if (room < 0)
        return failure(room);
    if (room == 0)
        return {};
    std::vector<uint8_t *> planes(pending.size());
    const size_t kept = pendingFrames();
    for (size_t channel = 0; channel < pending.size(); ++channel) {
        std::vector<float> &samples = pending[channel];
        // Moves the unread samples to the front and makes room behind them. With 1000 samples of
        // which 600 are read, 400 are kept; room for 1100 makes 1500, and if 1088 come out, the
        // size is cut to 1488 below.
        samples.erase(samples.begin(), samples.begin() + ptrdiff_t(pendingStart));
        samples.resize(kept + size_t(room));
        // Taken only after the resize, which may move the samples in memory.
        planes[channel] = reinterpret_cast<uint8_t *>(samples.data() + kept);
    }
    pendingStart = 0;
    const uint8_t **from = input ? const_cast<const uint8_t **>(input->extended_data) : nullptr;
    const int made = swr_convert(resampler.get(), planes.data(), room, from, count);
    if (made < 0)
        return failure(made);
    for (std::vector<float> &samples : pending)
        samples.resize(kept + size_t(made));
    return {};
}

AudioFileReader::AudioFileReader(std::unique_ptr<Private> data) : d(std::move(data)) {}

AudioFileReader::~AudioFileReader() = default;

Result<std::unique_ptr<AudioFileReader>> AudioFileReader::open(const QString &path, double sampleRate, int channels)
{
    auto d = std::make_unique<Private>();
    d->path = path;
    d->outputRate = sampleRate;
    d->outputChannels = channels;
    if (!d->packet || !d->frame)
        return d->failure(AVERROR(ENOMEM));
    AVDictionary *options = nullptr;
    // Files on disk only: a playlist inside one reaches no other protocol.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext *context = nullptr;
    const QByteArray name = path.toUtf8();
    const int opened = avformat_open_input(&context, name.constData(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the opening succeeded.
    av_dict_free(&options);
    if (opened < 0)
        return movieError(opened == AVERROR(ENOENT) ? kMovieFileNotFound : kMovieFileNotReadable, path, avErrorText(opened));
    d->format.reset(context);
    return Private::finishOpening(std::move(d));
}

// Translates the callback's answer for FFmpeg: above zero is a byte count, zero the end of the
// stream, and below zero makes the read fail with an exit error.
int AudioFileReader::Private::readSource(void *opaque, uint8_t *buffer, int size)
{
    const int read = static_cast<Private *>(opaque)->source(buffer, size);
    return read > 0 ? read : read == 0 ? AVERROR_EOF
                                       : AVERROR_EXIT;
}

Result<std::unique_ptr<AudioFileReader>> AudioFileReader::openSource(ByteSource source, const QString &name, double sampleRate, int channels)
{
    auto d = std::make_unique<Private>();
    d->path = name;
    d->source = std::move(source);
    d->outputRate = sampleRate;
    d->outputChannels = channels;
    auto *buffer = static_cast<uint8_t *>(av_malloc(kSourceBufferBytes));
    // The callback gets a raw pointer to the private data. It stays good after opening because
    // moving the unique_ptr leaves the object where it is.
    d->io.reset(buffer ? avio_alloc_context(buffer, kSourceBufferBytes, 0, d.get(), &Private::readSource, nullptr, nullptr) : nullptr);
    // The buffer belongs to the I/O context only once that exists; until then it is freed here.
    if (!d->io)
        av_free(buffer);
    AVFormatContext *context = avformat_alloc_context();
    if (!d->packet || !d->frame || !d->io || !context) {
        avformat_free_context(context);
        return d->failure(AVERROR(ENOMEM));
    }
    // The callback can only read on, so FFmpeg is told not to try jumping about in the stream.
    d->io->seekable = 0;
    context->pb = d->io.get();
    // Keeps FFmpeg from closing the I/O context along with the format context; `io` frees it.
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    context->probesize = kSourceProbeBytes;
    // The context is freed by avformat_open_input when it fails.
    if (const int opened = avformat_open_input(&context, nullptr, nullptr, nullptr); opened < 0)
        return movieError(kMovieDamaged, name, avErrorText(opened));
    d->format.reset(context);
    return Private::finishOpening(std::move(d));
}

Result<std::unique_ptr<AudioFileReader>> AudioFileReader::Private::finishOpening(std::unique_ptr<Private> d)
{
    AVFormatContext *context = d->format.get();
    if (const int found = avformat_find_stream_info(context, nullptr); found < 0)
        return d->failure(found);
    const int index = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return movieError(kMovieNoAudio, d->path);
    d->stream = context->streams[index];
    // The order matters: the resampler takes its input format from the opened decoder, and the
    // description uses the decoder's rate and layout.
    if (Error error = d->openDecoder())
        return error;
    if (Error error = d->openResampler())
        return error;
    d->readDescription();
    return std::unique_ptr<AudioFileReader>(new AudioFileReader(std::move(d)));
}

double AudioFileReader::fileSampleRate() const { return d->codec->sample_rate; }
int AudioFileReader::fileChannels() const { return d->codec->ch_layout.nb_channels; }
const std::vector<quint32> &AudioFileReader::channelLabels() const { return d->labels; }
qint64 AudioFileReader::lengthFrames() const { return d->length; }
const QMap<QString, QString> &AudioFileReader::tags() const { return d->tags; }
const QByteArray &AudioFileReader::coverArt() const { return d->cover; }
double AudioFileReader::sampleRate() const { return d->outputRate; }
int AudioFileReader::channels() const { return d->outputChannels; }

// The position counts frames at the file's rate, not the output's; one below zero is taken as
// zero.
Error AudioFileReader::seek(qint64 fileFrame)
{
    fileFrame = std::max<qint64>(0, fileFrame);
    const int64_t start = d->stream->start_time == AV_NOPTS_VALUE ? 0 : d->stream->start_time;
    const int64_t timestamp = start + av_rescale_q(fileFrame, AVRational { 1, d->codec->sample_rate }, d->stream->time_base);
    // The target is also the latest time allowed, so the demuxer lands at or before it, and the
    // surplus is cut off after decoding. The older seek call is a second try if this one fails.
    int result = avformat_seek_file(d->format.get(), d->stream->index, INT64_MIN, timestamp, timestamp, 0);
    if (result < 0)
        result = av_seek_frame(d->format.get(), d->stream->index, timestamp, AVSEEK_FLAG_BACKWARD);
    if (result < 0)
        return d->failure(result);
    // Also takes the decoder out of its drained state, so reading can go on after a seek back from
    // the end.
    avcodec_flush_buffers(d->codec.get());
    // Closing and initialising again empties the resampler but keeps its settings; otherwise the
    // tail of the old place would sound at the new one.
    swr_close(d->resampler.get());
    if (const int initialised = swr_init(d->resampler.get()); initialised < 0)
        return d->failure(initialised);
    for (std::vector<float> &samples : d->pending)
        samples.clear();
    d->pendingStart = 0;
    d->seekTarget = fileFrame;
    d->placed = false;
    d->inputEnded = false;
    d->ended = false;
    return {};
}

void AudioFileReader::discontinue()
{
    // On a context that reads, this throws away the bytes buffered but not yet parsed. Everything
    // downstream is emptied next, so that sound from before the break does not run into what
    // follows.
    if (d->io)
        avio_flush(d->io.get());
    avformat_flush(d->format.get());
    avcodec_flush_buffers(d->codec.get());
    swr_close(d->resampler.get());
    swr_init(d->resampler.get());
    for (std::vector<float> &samples : d->pending)
        samples.clear();
    d->pendingStart = 0;
    d->inputEnded = false;
    d->ended = false;
}

qint64 AudioFileReader::dataOffset() const { return d->dataOffset; }

AudioFileFormat AudioFileReader::fileFormat() const
{
    const AVCodecParameters &parameters = *d->stream->codecpar;
    // The format is named after the path's extension where FFmpeg knows it, else after the
    // demuxer, of whose comma-separated names the first is taken: "mov,mp4,m4a" gives "mov".
    const AVOutputFormat *named = av_guess_format(nullptr, d->path.toUtf8().constData(), nullptr);
    const QString read = QString::fromLatin1(d->format->iformat->name).section(u',', 0, 0);
    const char *sampleFormat = av_get_sample_fmt_name(d->codec->sample_fmt);
    // FFmpeg reports zero bits for codecs without a fixed sample size. Only these get a bit rate
    // here; for the others it is given as zero.
    const bool compressed = av_get_bits_per_sample(parameters.codec_id) == 0;
    return { named ? QString::fromLatin1(named->name) : read, QString::fromLatin1(avcodec_get_name(parameters.codec_id)),
             sampleFormat ? QString::fromLatin1(sampleFormat) : QString(), compressed ? qint64(parameters.bit_rate) : 0 };
}

int AudioFileReader::blockAlign() const
{
    const int bits = av_get_bits_per_sample(d->stream->codecpar->codec_id);
    // Bytes of one frame over all channels: 16 bits in stereo make 4. Zero for codecs without a
    // fixed sample size.
    return bits > 0 ? bits / 8 * d->codec->ch_layout.nb_channels : 0;
}

qint64 AudioFileReader::bitRate() const
{
    // The container's overall rate when known, which counts its other streams too; else the
    // decoder's.
    return d->format->bit_rate > 0 ? d->format->bit_rate : d->codec->bit_rate;
}

// Needs one buffer per output channel, each with room for `frames` samples. Fewer frames than
// asked for mean the end has been reached, and after that it answers zero.
Result<qsizetype> AudioFileReader::read(float *const *buffers, qsizetype frames)
{
    while (qsizetype(d->pendingFrames()) < frames && !d->ended) {
        Result<bool> decoded = d->decodeFrame();
        if (!decoded)
            return decoded.error();
        if (!*decoded) {
            d->ended = true;
            // Draws out the resampler's tail. As `ended` is already set, this happens once per run
            // to the end.
            if (Error error = d->convert(nullptr))
                return error;
        }
    }
    const qsizetype count = std::min<qsizetype>(frames, qsizetype(d->pendingFrames()));
    for (size_t channel = 0; channel < d->pending.size(); ++channel)
        std::copy_n(d->pending[channel].begin() + ptrdiff_t(d->pendingStart), count, buffers[channel]);
    // Only the start moves on here; the samples already read are erased by the next conversion.
    d->pendingStart += size_t(count);
    return count;
}

} // namespace platform
