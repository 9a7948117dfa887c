#include "Encoders.h"

#include "MovieErrors.h"

#include <QStringList>

#include <initializer_list>

namespace platform::av {

namespace {

Result<const AVCodec *> firstEncoder(const QString &codec, std::initializer_list<const char *> names, const QString &path)
{
    QStringList tried;
    for (const char *name : names) {
        if (const AVCodec *encoder = avcodec_find_encoder_by_name(name))
            return encoder;
        tried.append(QLatin1String(name));
    }
    return movieError(kMovieEncoderMissing, path,
                      QStringLiteral("no %1 encoder is installed (looked for %2)").arg(codec, tried.join(QStringLiteral(", "))));
}

template<typename T, typename Terminator>
bool listHas(const T *list, T wanted, Terminator end)
{
    if (!list)
        return true; // the encoder does not say: it takes any
    for (; *list != end; ++list)
        if (*list == wanted)
            return true;
    return false;
}

// The sample format of `codec` that float samples are given in: planar float
// or interleaved, as it takes them.
AVSampleFormat floatFormatOf(const AVCodec &codec)
{
    for (const AVSampleFormat format : { AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT })
        if (listHas(codec.sample_fmts, format, AV_SAMPLE_FMT_NONE))
            return format;
    return AV_SAMPLE_FMT_NONE;
}

Result<CodecContextPointer> opened(CodecContextPointer context, AVDictionary *options, const QString &path)
{
    const int result = avcodec_open2(context.get(), context->codec, &options);
    av_dict_free(&options);
    if (result < 0)
        return movieError(kMovieBadInput, path,
                          QStringLiteral("the encoder %1 refuses the track: %2")
                              .arg(QLatin1String(context->codec->name), avErrorText(result)));
    return context;
}

} // namespace

Result<const AVCodec *> h264Encoder(const QString &path)
{
    return firstEncoder(QStringLiteral("H.264"), { "libx264", "libopenh264" }, path);
}

Result<const AVCodec *> aacEncoder(const QString &path)
{
    return firstEncoder(QStringLiteral("AAC"), { "aac", "libfdk_aac" }, path);
}

Result<CodecContextPointer> openVideoEncoder(const AVCodec &codec, const VideoTrackSettings &settings, bool globalHeader,
                                             const QString &path)
{
    const QSize size = settings.size;
    // 4:2:0 pictures share each colour sample between two by two pixels.
    if (size.isEmpty() || size.width() % 2 || size.height() % 2 || size.width() > kMovieMaximumSide
        || size.height() > kMovieMaximumSide || qint64(size.width()) * size.height() > kMovieMaximumPixels)
        return movieError(kMovieBadInput, path,
                          QStringLiteral("H.264 pictures of %1 × %2 pixels: both sides must be even and within the limits")
                              .arg(size.width())
                              .arg(size.height()));
    if (settings.framesPerSecond <= 0 || settings.timescale < settings.framesPerSecond)
        return movieError(kMovieBadInput, path,
                          QStringLiteral("%1 frames per second in units of 1/%2 second")
                              .arg(settings.framesPerSecond)
                              .arg(settings.timescale));
    if (!listHas(codec.pix_fmts, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE))
        return movieError(kMovieEncoderMissing, path,
                          QStringLiteral("the encoder %1 takes no yuv420p pictures").arg(QLatin1String(codec.name)));

    CodecContextPointer context(avcodec_alloc_context3(&codec));
    if (!context)
        return movieError(kMovieNotWritable, path, avErrorText(AVERROR(ENOMEM)));
    context->width = size.width();
    context->height = size.height();
    context->time_base = AVRational { 1, settings.timescale };
    context->framerate = AVRational { settings.framesPerSecond, 1 };
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    const bool highDefinition = size.height() >= 720;
    context->colorspace = highDefinition ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    context->color_primaries = highDefinition ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    context->color_trc = highDefinition ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    context->color_range = AVCOL_RANGE_MPEG;
    // A key frame every two seconds keeps seeking in players and editors short.
    context->gop_size = 2 * settings.framesPerSecond;
    if (settings.bitRate > 0)
        context->bit_rate = settings.bitRate;
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    // Fast enough to keep up with a screen recording; libx264 alone knows it.
    av_dict_set(&options, "preset", "veryfast", 0);
    return opened(std::move(context), options, path);
}

Result<CodecContextPointer> openAudioEncoder(const AVCodec &codec, const AudioTrackSettings &settings, bool globalHeader,
                                             const QString &path)
{
    if (settings.sampleRate <= 0 || settings.channels <= 0 || settings.channels > 8
        || !listHas(codec.supported_samplerates, settings.sampleRate, 0))
        return movieError(kMovieBadInput, path,
                          QStringLiteral("the encoder %1 takes no sound of %2 channels at %3 samples per second")
                              .arg(QLatin1String(codec.name))
                              .arg(settings.channels)
                              .arg(settings.sampleRate));
    const AVSampleFormat format = floatFormatOf(codec);
    if (format == AV_SAMPLE_FMT_NONE)
        return movieError(kMovieEncoderMissing, path,
                          QStringLiteral("the encoder %1 takes no float samples").arg(QLatin1String(codec.name)));

    CodecContextPointer context(avcodec_alloc_context3(&codec));
    if (!context)
        return movieError(kMovieNotWritable, path, avErrorText(AVERROR(ENOMEM)));
    context->sample_fmt = format;
    context->sample_rate = settings.sampleRate;
    av_channel_layout_default(&context->ch_layout, settings.channels);
    context->bit_rate = settings.bitRate;
    context->time_base = AVRational { 1, settings.sampleRate };
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return opened(std::move(context), nullptr, path);
}

} // namespace platform::av
