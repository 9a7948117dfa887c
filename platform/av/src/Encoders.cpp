/*
 * Picks an installed encoder, fills a codec context from the track's settings and opens it. For
 * video, openVideoEncoder checks the settings first, then goes to Motion JPEG, to VA-API when that
 * is preferred, or to software H.264, which also stands in when the hardware way fails. These
 * three share videoContext for size, times, colours and key frames, add their own pixel format and
 * options, and end in opened, as openAudioEncoder does. A context must be complete by then, since
 * avcodec_open2 reads its fields.
 */
#include "Encoders.h"

#include "FfmpegLog.h"
#include "MovieErrors.h"

extern "C" {
#include <libavutil/hwcontext.h>
}

#include <QStringList>

#include <cmath>
#include <initializer_list>

namespace platform::av {

namespace {

// The order of `names` is the order of preference: the first one the libraries know wins, and the
// error lists every name looked for.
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

// Walks a list that ends with the value `end`, as FFmpeg's capability lists do. `wanted` must not
// be `end` itself, which is never found in a list.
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

// Takes over both the context and the options. avcodec_open2 puts a dictionary of the options it
// did not use in place of the one given, so what is left is freed here whether opening succeeds or
// not; an option the encoder does not know is thus passed over without an error.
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

namespace {

Error checkVideoTrack(const VideoTrackSettings &settings, const QString &path)
{
    const QSize size = settings.size;
    // 4:2:0 pictures share each colour sample between two by two pixels.
    if (size.isEmpty() || size.width() % 2 || size.height() % 2 || size.width() > kMovieMaximumSide
        || size.height() > kMovieMaximumSide || qint64(size.width()) * size.height() > kMovieMaximumPixels)
        return movieError(kMovieBadInput, path,
                          QStringLiteral("pictures of %1 × %2 pixels: both sides must be even and within the limits")
                              .arg(size.width())
                              .arg(size.height()));
    // A timescale below the frame rate would leave a frame less than one unit long; 30 frames per
    // second in units of 1/600 second last 20 units each. Written as !(x > 0), the last test
    // refuses a NaN interval too.
    if (settings.framesPerSecond <= 0 || settings.timescale < settings.framesPerSecond || !(settings.keyFrameInterval > 0))
        return movieError(kMovieBadInput, path,
                          QStringLiteral("%1 frames per second in units of 1/%2 second, a key frame every %3 s")
                              .arg(settings.framesPerSecond)
                              .arg(settings.timescale)
                              .arg(settings.keyFrameInterval));
    return {};
}

// What every video encoder context shares: size, times, colours, key frames.
CodecContextPointer videoContext(const AVCodec &codec, const VideoTrackSettings &settings, bool globalHeader)
{
    // The context is null when memory runs out; each caller turns that into an error, since this
    // function has no path to report.
    CodecContextPointer context(avcodec_alloc_context3(&codec));
    if (!context)
        return context;
    const QSize size = settings.size;
    context->width = size.width();
    context->height = size.height();
    context->time_base = AVRational { 1, settings.timescale };
    context->framerate = AVRational { settings.framesPerSecond, 1 };
    // Matrix, primaries and transfer curve are chosen together, so that the stream does not
    // announce a mixture of the two standards. SMPTE170M is FFmpeg's name for the BT.601 values
    // used here.
    const TrackColours colours = trackColoursOf(settings);
    const bool bt709 = colours.matrix == Rgb32ToYuv420::Matrix::Bt709;
    context->colorspace = bt709 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    context->color_primaries = bt709 ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    context->color_trc = bt709 ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    context->color_range = colours.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    // An interval of 2 s at 30 frames per second gives 60 frames, which a maxKeyFrameFrames of 48
    // lowers to 48. An interval of 0.01 s rounds to 0 frames and is raised to 1, so that every
    // picture is a key frame.
    int keyFrameFrames = int(std::lround(settings.keyFrameInterval * settings.framesPerSecond));
    if (settings.maxKeyFrameFrames > 0)
        keyFrameFrames = std::min(keyFrameFrames, settings.maxKeyFrameFrames);
    context->gop_size = std::max(1, keyFrameFrames);
    // Left alone when reordering is allowed, so the encoder's own default number of B-frames
    // holds; likewise a bit rate of 0 or less below keeps its default.
    if (!settings.reordersFrames)
        context->max_b_frames = 0;
    if (settings.bitRate > 0)
        context->bit_rate = settings.bitRate;
    // The codec's setup then goes to the context's extradata instead of being repeated in the key
    // frames; it has to be asked for before the encoder is opened.
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return context;
}

Result<CodecContextPointer> openSoftwareH264(const VideoTrackSettings &settings, bool globalHeader, const QString &path)
{
    const Result<const AVCodec *> codec = h264Encoder(path);
    if (!codec)
        return codec.error();
    // The pixel format is fixed below, so an encoder that does not list it is turned down here
    // with a clear reason rather than when it is opened.
    if (!listHas((*codec)->pix_fmts, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE))
        return movieError(kMovieEncoderMissing, path,
                          QStringLiteral("the encoder %1 takes no yuv420p pictures").arg(QLatin1String((*codec)->name)));
    CodecContextPointer context = videoContext(**codec, settings, globalHeader);
    if (!context)
        return movieError(kMovieNotWritable, path, avErrorText(AVERROR(ENOMEM)));
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // 0 lets FFmpeg choose the number of threads; negative settings are taken as 0.
    context->thread_count = std::max(0, settings.encoderThreads);
    AVDictionary *options = nullptr;
    // libx264 alone knows these.
    const QByteArray preset = settings.preset.isEmpty() ? QByteArray(kDefaultX264Preset) : settings.preset.toLatin1();
    av_dict_set(&options, "preset", preset.constData(), 0);
    // Profile and level are set only when given, which otherwise leaves them to the encoder.
    // av_dict_set copies the text, so the temporary byte arrays may go right after each call.
    if (!settings.profile.isEmpty())
        av_dict_set(&options, "profile", settings.profile.toLatin1().constData(), 0);
    if (!settings.level.isEmpty())
        av_dict_set(&options, "level", settings.level.toLatin1().constData(), 0);
    if (settings.lowLatency)
        av_dict_set(&options, "tune", "zerolatency", 0);
    // A key frame asked for between the regular ones is one a reader can start from.
    av_dict_set(&options, "forced-idr", "1", 0);
    return opened(std::move(context), options, path);
}

Result<CodecContextPointer> openJpeg(const VideoTrackSettings &settings, bool globalHeader, const QString &path)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("mjpeg");
    if (!codec)
        return movieError(kMovieEncoderMissing, path, QStringLiteral("no Motion JPEG encoder is installed (looked for mjpeg)"));
    CodecContextPointer context = videoContext(*codec, settings, globalHeader);
    if (!context)
        return movieError(kMovieNotWritable, path, avErrorText(AVERROR(ENOMEM)));
    context->pix_fmt = AV_PIX_FMT_YUVJ420P;
    // Each picture compressed to a fixed quality, as a recording's JPEG frames are.
    context->flags |= AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag the quality is a fixed quantiser, counted in lambda units: FF_QP2LAMBDA
    // times 3 stands for a quantiser of 3. Lower values mean better pictures and more bytes.
    context->global_quality = FF_QP2LAMBDA * 3;
    return opened(std::move(context), nullptr, path);
}

// h264_vaapi on the default VA-API device, NV12 frames of its own; the reason
// when there is no such device or it refuses the track.
Result<CodecContextPointer> openHardwareH264(const VideoTrackSettings &settings, bool globalHeader, const QString &path)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("h264_vaapi");
    if (!codec)
        return movieError(kMovieEncoderMissing, path, QStringLiteral("FFmpeg has no h264_vaapi encoder"));
    AVBufferRef *device = nullptr;
    if (const int result = av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0); result < 0)
        return movieError(kMovieEncoderMissing, path, QStringLiteral("no VA-API device: %1").arg(avErrorText(result)));
    // The frames context holds its own reference to the device, so ours is given back at once,
    // also when the allocation has failed.
    AVBufferRef *frames = av_hwframe_ctx_alloc(device);
    av_buffer_unref(&device);
    if (!frames)
        return movieError(kMovieNotWritable, path, avErrorText(AVERROR(ENOMEM)));
    // These fields have to be set before av_hwframe_ctx_init, which makes the pool from them:
    // surfaces on the device whose pixels are laid out as NV12, of the same size as the encoder's
    // pictures.
    auto *framesContext = reinterpret_cast<AVHWFramesContext *>(frames->data);
    framesContext->format = AV_PIX_FMT_VAAPI;
    framesContext->sw_format = AV_PIX_FMT_NV12;
    framesContext->width = settings.size.width();
    framesContext->height = settings.size.height();
    framesContext->initial_pool_size = 16;
    if (const int result = av_hwframe_ctx_init(frames); result < 0) {
        av_buffer_unref(&frames);
        return movieError(kMovieEncoderMissing, path, QStringLiteral("the VA-API device takes no NV12 frames: %1").arg(avErrorText(result)));
    }
    CodecContextPointer context = videoContext(*codec, settings, globalHeader);
    // Until the codec context takes the frames reference over, each way out has to release it.
    if (!context) {
        av_buffer_unref(&frames);
        return movieError(kMovieNotWritable, path, avErrorText(AVERROR(ENOMEM)));
    }
    context->pix_fmt = AV_PIX_FMT_VAAPI;
    // The reference now belongs to the context, which releases it when freed, so a failure in
    // opened needs no clean-up here.
    context->hw_frames_ctx = frames;
    return opened(std::move(context), nullptr, path);
}

} // namespace

Result<CodecContextPointer> openVideoEncoder(const VideoTrackSettings &settings, bool globalHeader, const QString &path)
{
    // Checked ahead of the choice of encoder, so bad settings fail at once and are not mistaken
    // for missing hardware, which would lead to a second try in software.
    if (Error error = checkVideoTrack(settings, path))
        return error;
    if (settings.codec == VideoCodec::Jpeg)
        return openJpeg(settings, globalHeader, path);
    // A hardware failure is only logged; the caller gets the result of the software encoder
    // instead. Motion JPEG has returned above, so the preference counts for H.264 alone.
    if (settings.prefersHardwareEncoder) {
        Result<CodecContextPointer> hardware = openHardwareH264(settings, globalHeader, path);
        if (hardware)
            return hardware;
        qCInfo(lcAv).noquote() << "H.264 goes through libx264, not the graphics hardware:"
                               << hardware.error().userInfo().value(kLocalizedFailureReasonKey).toString();
    }
    return openSoftwareH264(settings, globalHeader, path);
}

bool isHardwareEncoder(const AVCodecContext &context)
{
    // Of the ways to open an encoder here, only openHardwareH264 sets this field.
    return context.hw_frames_ctx != nullptr;
}

Result<CodecContextPointer> openAudioEncoder(const AVCodec &codec, const AudioTrackSettings &settings, bool globalHeader,
                                             const QString &path)
{
    // The rate is tested for being positive first, because 0 ends the encoder's list of rates and
    // could not be looked up in it. An encoder without a list passes with any positive rate.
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
    // Gives the usual layout for the count, such as stereo for 2 channels.
    av_channel_layout_default(&context->ch_layout, settings.channels);
    context->bit_rate = settings.bitRate;
    // One unit is one sample per channel, so frame times are plain sample counts: at 48000 samples
    // per second, 1024 samples last 1024 units.
    context->time_base = AVRational { 1, settings.sampleRate };
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return opened(std::move(context), nullptr, path);
}

} // namespace platform::av
