#include "FfmpegMovieWriter.h"

#include "Encoders.h"
#include "MovieErrors.h"
#include "MovieInput.h"

#include <QFileInfo>

#include <algorithm>

namespace platform::av {

namespace {

// The container the settings name, or the file's name asks for.
const char *containerFor(const QString &path, MovieContainer container)
{
    switch (container) {
    case MovieContainer::Mp4: return "mp4";
    case MovieContainer::QuickTime: return "mov";
    case MovieContainer::Matroska: return "matroska";
    case MovieContainer::FromFileName: break;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4"))
        return "mp4";
    if (suffix == QLatin1String("mov"))
        return "mov";
    if (suffix == QLatin1String("mkv"))
        return "matroska";
    return nullptr;
}

} // namespace

void OutputContextFreer::operator()(AVFormatContext *context) const
{
    if (context->pb)
        avio_closep(&context->pb);
    avformat_free_context(context);
}

FfmpegMovieWriter::FfmpegMovieWriter(QString path, MovieSettings settings)
    : mPath(std::move(path)), mSettings(std::move(settings)), mPacket(av_packet_alloc())
{
}

Result<std::unique_ptr<MovieWriter>> FfmpegMovieWriter::create(const QString &path, const MovieSettings &settings)
{
    if (isUrl(path))
        return movieError(kMovieNotAFile, path, QStringLiteral("a URL names no file on disk"));
    std::unique_ptr<FfmpegMovieWriter> writer(new FfmpegMovieWriter(QFileInfo(path).absoluteFilePath(), settings));
    if (Error error = writer->start())
        return error;
    return std::unique_ptr<MovieWriter>(std::move(writer));
}

Error FfmpegMovieWriter::failure(MovieErrorCode code, const QString &what, int error) const
{
    return movieError(code, mPath, QStringLiteral("%1: %2").arg(what, avErrorText(error)));
}

Error FfmpegMovieWriter::refusal(const QString &what) const
{
    return movieError(kMovieBadInput, mPath, what);
}

Error FfmpegMovieWriter::start()
{
    const char *container = containerFor(mPath, mSettings.container);
    if (!container)
        return refusal(QStringLiteral("a movie is written as .mp4, .mov or .mkv"));
    AVFormatContext *output = nullptr;
    int result = avformat_alloc_output_context2(&output, nullptr, container, nullptr);
    if (result < 0 || !output)
        return movieError(kMovieEncoderMissing, mPath,
                          QStringLiteral("the container %1 is not installed").arg(QLatin1String(container)));
    mOutput.reset(output);
    if (!mPacket)
        return failure(kMovieNotWritable, QStringLiteral("no memory"), AVERROR(ENOMEM));
    if (Error error = addTrack(mVideo, h264Encoder(mPath), true))
        return error;
    if (mSettings.audio)
        if (Error error = addTrack(mAudio, aacEncoder(mPath), false))
            return error;

    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray url = "file:" + mPath.toUtf8();
    result = avio_open2(&output->pb, url.constData(), AVIO_FLAG_WRITE, nullptr, &options);
    av_dict_free(&options);
    if (result < 0)
        return failure(kMovieNotWritable, QStringLiteral("cannot create the file"), result);
    if ((result = avformat_write_header(output, nullptr)) < 0)
        return failure(kMovieNotWritable, QStringLiteral("cannot start the movie"), result);
    return {};
}

Error FfmpegMovieWriter::addTrack(Track &track, Result<const AVCodec *> codec, bool video)
{
    if (!codec)
        return codec.error();
    const bool globalHeader = mOutput->oformat->flags & AVFMT_GLOBALHEADER;
    auto encoder = video ? openVideoEncoder(**codec, mSettings.video, globalHeader, mPath)
                         : openAudioEncoder(**codec, *mSettings.audio, globalHeader, mPath);
    if (!encoder)
        return encoder.error();
    track.encoder = std::move(encoder).value();
    track.stream = avformat_new_stream(mOutput.get(), nullptr);
    if (!track.stream)
        return failure(kMovieNotWritable, QStringLiteral("cannot add a track"), AVERROR(ENOMEM));
    if (const int result = avcodec_parameters_from_context(track.stream->codecpar, track.encoder.get()); result < 0)
        return failure(kMovieNotWritable, QStringLiteral("cannot add a track"), result);
    track.stream->time_base = track.encoder->time_base;
    return allocateFrame(track);
}

Error FfmpegMovieWriter::allocateFrame(Track &track)
{
    track.frame.reset(av_frame_alloc());
    if (!track.frame)
        return failure(kMovieNotWritable, QStringLiteral("no memory"), AVERROR(ENOMEM));
    AVFrame &frame = *track.frame;
    const AVCodecContext &encoder = *track.encoder;
    if (encoder.codec_type == AVMEDIA_TYPE_VIDEO) {
        frame.format = encoder.pix_fmt;
        frame.width = encoder.width;
        frame.height = encoder.height;
    } else {
        frame.format = encoder.sample_fmt;
        frame.sample_rate = encoder.sample_rate;
        // Encoders that take any number of samples at a time get a tenth of a second.
        frame.nb_samples = encoder.frame_size > 0 ? encoder.frame_size : encoder.sample_rate / 10;
        av_channel_layout_copy(&frame.ch_layout, &encoder.ch_layout);
    }
    if (const int result = av_frame_get_buffer(&frame, 0); result < 0)
        return failure(kMovieNotWritable, QStringLiteral("no frame buffer"), result);
    return {};
}

Error FfmpegMovieWriter::addVideoFrame(const VideoFrame &frame)
{
    if (mFinished)
        return refusal(QStringLiteral("the movie is finished"));
    if (frame.isNull() || frame.size() != mSettings.video.size)
        return refusal(QStringLiteral("a frame of %1 × %2 pixels for a track of %3 × %4")
                           .arg(frame.size().width())
                           .arg(frame.size().height())
                           .arg(mSettings.video.size.width())
                           .arg(mSettings.video.size.height()));
    const int64_t time = frame.start().convertedTo(mSettings.video.timescale).value();
    if (time < mVideo.next)
        return refusal(QStringLiteral("a frame at %1 s, not after the frame before").arg(frame.start().seconds()));
    if (Error error = convert(frame))
        return error;
    mVideo.frame->pts = time;
    mVideo.next = time + 1;
    return encode(mVideo, mVideo.frame.get());
}

// Our frames' colours into the encoder's samples, by the matrix the track is
// marked with, from full-range RGB to video range.
Error FfmpegMovieWriter::convert(const VideoFrame &frame)
{
    AVFrame &target = *mVideo.frame;
    if (const int result = av_frame_make_writable(&target); result < 0)
        return failure(kMovieNotWritable, QStringLiteral("frame not writable"), result);
    const QSize size = frame.size();
    mScaler.reset(sws_getCachedContext(mScaler.release(), size.width(), size.height(), AV_PIX_FMT_RGB32, size.width(),
                                       size.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!mScaler)
        return failure(kMovieNotWritable, QStringLiteral("no scaler"), AVERROR(ENOMEM));
    const int *coefficients = sws_getCoefficients(mVideo.encoder->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601);
    sws_setColorspaceDetails(mScaler.get(), coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    const uint8_t *const planes[1] = { frame.constBits() };
    const int strides[1] = { int(frame.stride()) };
    if (sws_scale(mScaler.get(), planes, strides, 0, size.height(), target.data, target.linesize) != size.height())
        return failure(kMovieNotWritable, QStringLiteral("cannot convert the frame"), AVERROR(EINVAL));
    return {};
}

Error FfmpegMovieWriter::addAudioSamples(std::span<const float> interleaved)
{
    if (mFinished)
        return refusal(QStringLiteral("the movie is finished"));
    if (!mSettings.audio)
        return refusal(QStringLiteral("sound for a movie without an audio track"));
    const int channels = mSettings.audio->channels;
    if (interleaved.size() % channels)
        return refusal(QStringLiteral("%1 samples for %2 channels").arg(interleaved.size()).arg(channels));
    mPendingSamples.insert(mPendingSamples.end(), interleaved.begin(), interleaved.end());
    const int perFrame = mAudio.frame->nb_samples;
    while (mPendingSamples.size() >= size_t(perFrame) * channels)
        if (Error error = encodeAudio(perFrame))
            return error;
    return {};
}

// Encodes the first `samples` pending samples of each channel (one frame's
// worth, or fewer for the last), padded with silence to what the encoder takes.
Error FfmpegMovieWriter::encodeAudio(int samples)
{
    AVFrame &frame = *mAudio.frame;
    if (const int result = av_frame_make_writable(&frame); result < 0)
        return failure(kMovieNotWritable, QStringLiteral("samples not writable"), result);
    const int channels = mSettings.audio->channels;
    const int capacity = frame.nb_samples;
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame.format));
    for (int i = 0; i < capacity; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            const float sample = i < samples ? mPendingSamples[size_t(i) * channels + channel] : 0.0f;
            if (planar)
                reinterpret_cast<float *>(frame.extended_data[channel])[i] = sample;
            else
                reinterpret_cast<float *>(frame.data[0])[i * channels + channel] = sample;
        }
    }
    mPendingSamples.erase(mPendingSamples.begin(), mPendingSamples.begin() + ptrdiff_t(samples) * channels);
    const bool smallLast = mAudio.encoder->codec->capabilities
        & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    frame.nb_samples = smallLast ? samples : capacity;
    frame.pts = mAudio.next;
    mAudio.next += frame.nb_samples;
    Error error = encode(mAudio, &frame);
    frame.nb_samples = capacity;
    return error;
}

Error FfmpegMovieWriter::encode(Track &track, const AVFrame *frame)
{
    int result = avcodec_send_frame(track.encoder.get(), frame);
    while (result >= 0) {
        result = avcodec_receive_packet(track.encoder.get(), mPacket.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return {};
        if (result < 0)
            break;
        // Without a duration the muxer cannot tell how long the last frame lasts.
        if (mPacket->duration == 0 && track.encoder->codec_type == AVMEDIA_TYPE_VIDEO)
            mPacket->duration = mSettings.video.timescale / mSettings.video.framesPerSecond;
        av_packet_rescale_ts(mPacket.get(), track.encoder->time_base, track.stream->time_base);
        mPacket->stream_index = track.stream->index;
        result = av_interleaved_write_frame(mOutput.get(), mPacket.get());
    }
    return failure(kMovieNotWritable, QStringLiteral("cannot encode with %1").arg(QLatin1String(track.encoder->codec->name)),
                   result);
}

Error FfmpegMovieWriter::finish()
{
    if (mFinished)
        return refusal(QStringLiteral("the movie is finished"));
    mFinished = true;
    if (mSettings.audio && !mPendingSamples.empty())
        if (Error error = encodeAudio(int(mPendingSamples.size() / mSettings.audio->channels)))
            return error;
    for (Track *track : { &mVideo, &mAudio })
        if (track->encoder)
            if (Error error = encode(*track, nullptr))
                return error;
    if (const int result = av_write_trailer(mOutput.get()); result < 0)
        return failure(kMovieNotWritable, QStringLiteral("cannot finish the movie"), result);
    if (const int result = avio_closep(&mOutput->pb); result < 0)
        return failure(kMovieNotWritable, QStringLiteral("cannot close the file"), result);
    return {};
}

} // namespace platform::av
