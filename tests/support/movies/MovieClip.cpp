/*
 * Makes small movies through FFmpeg's encoders and muxer, and offers painters and readers by which
 * a test recognises a frame. writeMovieClip() runs one ClipWriter: it opens the container and
 * tracks, writes the header, alternates sound and pictures by time stamp, drains the encoders and
 * writes the trailer. The steps return an empty string or an error text, and the first error ends
 * the writing. h264Pictures() takes the same path to a raw H.264 file, then splits that into
 * access units.
 */
#include "testsupport/MovieClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QTransform>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <vector>

namespace testsupport {

namespace {

QString avText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

// One track being written: its stream, its encoder and the frame it fills.
struct Track
{
    AVStream *stream = nullptr;
    AVCodecContext *encoder = nullptr;
    AVFrame *frame = nullptr;
    int64_t next = 0; // the next frame's time stamp, in the encoder's time base

    // Both calls accept null, so a track whose setup stopped half-way is destroyed like a complete
    // one. The stream is not freed here, as it belongs to the format context.
    ~Track()
    {
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
    }
};

class ClipWriter
{
public:
    ClipWriter(const QString &path, const MovieClip &clip) : mPath(path), mClip(clip) {}
    ~ClipWriter()
    {
        sws_freeContext(mScaler);
        av_packet_free(&mPacket);
        // The context does not close a file opened with avio_open(), so the file is closed while
        // the context still exists.
        if (mOutput && mOutput->pb)
            avio_closep(&mOutput->pb);
        avformat_free_context(mOutput);
    }

    QString write();

private:
    QString addVideo();
    QString addAudio(Track &track);
    QString openTrack(Track &track, AVDictionary **options);
    QString writeVideoFrame(int index);
    QString writeAudioFrame(Track &track, int index, double pitch);
    QString encode(Track &track, const AVFrame *frame);
    bool audioIsBehind(const Track &track) const;
    QString writeAudioUpToVideo();

    const QString mPath;
    // A reference, so the clip must outlive the writer.
    const MovieClip &mClip;
    AVFormatContext *mOutput = nullptr;
    AVPacket *mPacket = nullptr;
    SwsContext *mScaler = nullptr;
    Track mVideo;
    std::vector<std::unique_ptr<Track>> mAudio;
    int64_t mAudioSamples = 0; // as many as the clip lasts
};

QString ClipWriter::write()
{
    const QByteArray file = QFile::encodeName(mPath);
    int result = avformat_alloc_output_context2(&mOutput, nullptr, nullptr, file.constData());
    if (result < 0)
        return QStringLiteral("no container for %1: %2").arg(mPath, avText(result));
    mOutput->flags |= AVFMT_FLAG_BITEXACT; // the same clip makes the same bytes: no random identifiers or dates
    mPacket = av_packet_alloc();
    if (mClip.video)
        if (QString error = addVideo(); !error.isEmpty())
            return error;
    for (int i = 0; mClip.audio && i < mClip.audioTrackCount; ++i) {
        mAudio.push_back(std::make_unique<Track>());
        if (QString error = addAudio(*mAudio.back()); !error.isEmpty())
            return error;
    }
    // The header stores each stream's codec parameters, so the tracks are added before it. It may
    // also change the streams' time bases, which is why encode() rescales.
    if ((result = avio_open(&mOutput->pb, file.constData(), AVIO_FLAG_WRITE)) < 0
        || (result = avformat_write_header(mOutput, nullptr)) < 0)
        return QStringLiteral("cannot start %1: %2").arg(mPath, avText(result));

    // Before each picture the sound catches up with it, which keeps the tracks interleaved in the
    // file.
    for (int index = 0; mClip.video && index < mClip.frameCount; ++index) {
        if (QString error = writeAudioUpToVideo(); !error.isEmpty())
            return error;
        if (QString error = writeVideoFrame(index); !error.isEmpty())
            return error;
    }
    // All pictures are sent by now, so this writes the remaining sound, or the whole of it for a
    // clip without video.
    if (QString error = writeAudioUpToVideo(); !error.isEmpty())
        return error;
    // Encoders hold frames back; a null frame makes them give up the rest, which must reach the
    // muxer before the trailer. The video track is listed even when unused, hence the test for an
    // encoder.
    std::vector<Track *> tracks { &mVideo };
    for (const std::unique_ptr<Track> &audio : mAudio)
        tracks.push_back(audio.get());
    for (Track *track : tracks)
        if (track->encoder)
            if (QString error = encode(*track, nullptr); !error.isEmpty())
                return error;
    if ((result = av_write_trailer(mOutput)) < 0)
        return QStringLiteral("cannot finish %1: %2").arg(mPath, avText(result));
    return {};
}

QString ClipWriter::openTrack(Track &track, AVDictionary **options)
{
    // Formats such as MP4 keep the codec's setup data in the file header. The encoder must know
    // this before it is opened, because it makes that data then.
    if (mOutput->oformat->flags & AVFMT_GLOBALHEADER)
        track.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(track.encoder, nullptr, options);
    // avcodec_open2() leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(options);
    if (result < 0)
        return QStringLiteral("cannot open the encoder %1: %2").arg(QLatin1String(track.encoder->codec->name), avText(result));
    track.stream = avformat_new_stream(mOutput, nullptr);
    if (!track.stream || (result = avcodec_parameters_from_context(track.stream->codecpar, track.encoder)) < 0)
        return QStringLiteral("cannot add a track: %1").arg(avText(result));
    // Only a proposal: the muxer may pick another time base when it writes the header.
    track.stream->time_base = track.encoder->time_base;
    track.frame = av_frame_alloc();
    return {};
}

QString ClipWriter::addVideo()
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return QStringLiteral("FFmpeg has no libx264 encoder");
    mVideo.encoder = avcodec_alloc_context3(codec);
    AVCodecContext &encoder = *mVideo.encoder;
    encoder.width = mClip.size.width();
    encoder.height = mClip.size.height();
    // One tick is one frame, so time stamps simply count frames: at 10 frames per second, 15 means
    // 1.5 seconds.
    encoder.time_base = AVRational { 1, mClip.framesPerSecond };
    encoder.framerate = AVRational { mClip.framesPerSecond, 1 };
    encoder.pix_fmt = AV_PIX_FMT_YUV420P;
    encoder.sample_aspect_ratio = AVRational { mClip.pixelAspect.width(), mClip.pixelAspect.height() };
    // The same choice selects the scaler's coefficients below. The two must agree, or a player
    // would convert the colours back with the wrong matrix.
    const bool highDefinition = encoder.height >= 720;
    encoder.colorspace = highDefinition ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    encoder.color_primaries = highDefinition ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    encoder.color_trc = highDefinition ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    encoder.color_range = AVCOL_RANGE_MPEG;
    if (mClip.keyFrameInterval > 0)
        encoder.gop_size = mClip.keyFrameInterval;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", mClip.preset.toLatin1().constData(), 0);
    if (QString error = openTrack(mVideo, &options); !error.isEmpty())
        return error;
    // Copying the encoder's parameters fills only codecpar; the stream has a pixel shape of its
    // own, set here to the same value.
    mVideo.stream->sample_aspect_ratio = encoder.sample_aspect_ratio;
    // Whole turns, 0 included, need no matrix. The matrix is nine 32-bit numbers, and it must be
    // in place before the header is written.
    if (mClip.rotation % 360 != 0) {
        auto *matrix = reinterpret_cast<int32_t *>(
            av_stream_new_side_data(mVideo.stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
        if (!matrix)
            return QStringLiteral("cannot store the rotation");
        av_display_rotation_set(matrix, double(mClip.rotation));
    }

    AVFrame &frame = *mVideo.frame;
    frame.format = encoder.pix_fmt;
    frame.width = encoder.width;
    frame.height = encoder.height;
    // The buffer is sized from the format, width and height, so these are set first.
    if (const int result = av_frame_get_buffer(&frame, 0); result < 0)
        return QStringLiteral("no frame buffer: %1").arg(avText(result));
    // Both sizes are equal, so only the pixel format changes. AV_PIX_FMT_RGB32 follows the
    // machine's byte order just as QImage::Format_RGB32 does.
    mScaler = sws_getContext(encoder.width, encoder.height, AV_PIX_FMT_RGB32, encoder.width, encoder.height,
                             AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!mScaler)
        return QStringLiteral("no scaler");
    const int *coefficients = sws_getCoefficients(highDefinition ? SWS_CS_ITU709 : SWS_CS_ITU601);
    // Full-range RGB goes in (1) and limited-range YUV comes out (0), matching AVCOL_RANGE_MPEG
    // above. Brightness stays 0; contrast and saturation are 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(mScaler, coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    return {};
}

QString ClipWriter::addAudio(Track &track)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return QStringLiteral("FFmpeg has no AAC encoder");
    track.encoder = avcodec_alloc_context3(codec);
    AVCodecContext &encoder = *track.encoder;
    encoder.sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder.sample_rate = 48000;
    av_channel_layout_default(&encoder.ch_layout, 1);
    encoder.bit_rate = 64000;
    encoder.time_base = AVRational { 1, encoder.sample_rate };
    AVDictionary *options = nullptr;
    if (QString error = openTrack(track, &options); !error.isEmpty())
        return error;
    // With the default 20 frames at 10 per second this is 20 * 48000 / 10 = 96000 samples, or two
    // seconds.
    mAudioSamples = av_rescale(mClip.frameCount, encoder.sample_rate, mClip.framesPerSecond);

    AVFrame &frame = *track.frame;
    frame.format = encoder.sample_fmt;
    frame.sample_rate = encoder.sample_rate;
    // The encoder knows its frame size only once open, so this must follow openTrack().
    frame.nb_samples = encoder.frame_size;
    av_channel_layout_copy(&frame.ch_layout, &encoder.ch_layout);
    if (const int result = av_frame_get_buffer(&frame, 0); result < 0)
        return QStringLiteral("no sample buffer: %1").arg(avText(result));
    return {};
}

// Whether the track's sound has not yet reached the video written so far
// (all of it, when there is no video).
bool ClipWriter::audioIsBehind(const Track &track) const
{
    // Sound is written in whole frames and may run slightly over: with 1024 samples a frame, 96000
    // samples take 94 frames, which hold 96256.
    if (track.next >= mAudioSamples)
        return false;
    // The encoder is tested first because the comparison reads its time base. On a tie the sound
    // goes first. At 10 frames per second picture 1 is due at sample 4800, so 1024-sample frames
    // starting at up to 4096 precede it and the one at 5120 waits.
    return !mVideo.encoder || mVideo.next >= mClip.frameCount
        || av_compare_ts(track.next, track.encoder->time_base, mVideo.next, mVideo.encoder->time_base) <= 0;
}

// Each audio track a tone of its own: 440 Hz, then a fifth higher each.
QString ClipWriter::writeAudioUpToVideo()
{
    double pitch = 440.0;
    for (size_t index = 0; index < mAudio.size(); ++index) {
        Track &track = *mAudio[index];
        while (audioIsBehind(track))
            if (QString error = writeAudioFrame(track, int(index), pitch); !error.isEmpty())
                return error;
        pitch *= 1.5;
    }
    return {};
}

QString ClipWriter::writeVideoFrame(int index)
{
    QImage picture(mClip.size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The painter may replace the image altogether, but must leave one of the clip's size in
    // RGB32, since the scaler was made for just that.
    if (mClip.paint)
        mClip.paint(picture, index);
    AVFrame &frame = *mVideo.frame;
    // The encoder may still hold the buffer of an earlier picture. This gives the frame a fresh
    // one in that case; otherwise the new picture would overwrite a queued one.
    if (const int result = av_frame_make_writable(&frame); result < 0)
        return QStringLiteral("frame not writable: %1").arg(avText(result));
    const uint8_t *const planes[1] = { picture.constBits() };
    const int strides[1] = { int(picture.bytesPerLine()) };
    sws_scale(mScaler, planes, strides, 0, picture.height(), frame.data, frame.linesize);
    frame.pts = mVideo.next++;
    return encode(mVideo, &frame);
}

QString ClipWriter::writeAudioFrame(Track &track, int index, double pitch)
{
    AVFrame &frame = *track.frame;
    if (const int result = av_frame_make_writable(&frame); result < 0)
        return QStringLiteral("samples not writable: %1").arg(avText(result));
    // The samples are planar floats and there is one channel, so the first plane holds them all.
    auto *samples = reinterpret_cast<float *>(frame.data[0]);
    for (int i = 0; i < frame.nb_samples; ++i) {
        // Time runs on from the samples already written, so the tone has no jump between frames:
        // the first sample after 1024 lies at 1024 / 48000, about 0.021 seconds.
        const double seconds = double(track.next + i) / frame.sample_rate;
        samples[i] = mClip.sound ? mClip.sound(index, seconds) : 0.2f * float(std::sin(2 * M_PI * pitch * seconds));
    }
    frame.pts = track.next;
    track.next += frame.nb_samples;
    return encode(track, &frame);
}

// Sends one frame, or null to drain, and then takes every packet the encoder has ready. EAGAIN
// means that it wants another frame and AVERROR_EOF that it is drained; both are success. Emptying
// it each time leaves it ready to accept the next frame.
QString ClipWriter::encode(Track &track, const AVFrame *frame)
{
    int result = avcodec_send_frame(track.encoder, frame);
    while (result >= 0) {
        result = avcodec_receive_packet(track.encoder, mPacket);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return {};
        if (result < 0)
            break;
        // libx264 leaves it to the muxer, which then cannot tell how long the last frame lasts.
        if (mPacket->duration == 0 && track.encoder->codec_type == AVMEDIA_TYPE_VIDEO)
            mPacket->duration = 1;
        // For example, tick 15 of 1/10 second becomes 1500 if the muxer chose milliseconds.
        av_packet_rescale_ts(mPacket, track.encoder->time_base, track.stream->time_base);
        mPacket->stream_index = track.stream->index;
        // Takes over the packet's data and leaves mPacket blank for the next round. The muxer may
        // hold packets back to order the tracks by decoding time.
        result = av_interleaved_write_frame(mOutput, mPacket);
    }
    // Only failures get here, whether from the encoder or the muxer.
    return QStringLiteral("cannot encode %1: %2").arg(QLatin1String(track.encoder->codec->name), avText(result));
}

} // namespace

QString writeMovieClip(const QString &path, const MovieClip &clip)
{
    // This level holds for the whole process and stays after the call.
    av_log_set_level(AV_LOG_ERROR);
    ClipWriter writer(path, clip);
    return writer.write();
}

QList<CodedPicture> h264Pictures(const QString &folder, const MovieClip &clip, QString *error)
{
    MovieClip videoOnly = clip;
    // A raw H.264 file has room for one video track only.
    videoOnly.audio = false;
    const QString path = folder + QStringLiteral("/pictures.h264");
    *error = writeMovieClip(path, videoOnly);
    QFile file(path);
    if (!error->isEmpty() || !file.open(QIODevice::ReadOnly)) {
        *error += QStringLiteral(" (cannot read %1)").arg(path);
        return {};
    }
    const QByteArray stream = file.readAll();
    AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_H264);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    // The parser needs a context to work with, but it is never opened, since nothing is decoded.
    AVCodecContext *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    QList<CodedPicture> pictures;
    if (!parser || !context) {
        *error = QStringLiteral("FFmpeg has no H.264 parser");
    } else {
        // The parser hands each access unit over once the next begins, and
        // the last when it is given nothing more.
        const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
        int left = int(stream.size());
        // Once no input is left, the parser is called with size 0 to give up what it holds. If
        // that yields a unit, flushed is reset and it is asked again, until it returns nothing.
        for (bool flushed = false; !flushed;) {
            flushed = left == 0;
            uint8_t *unit = nullptr;
            int unitSize = 0;
            const int used = av_parser_parse2(parser, context, &unit, &unitSize, data, left, AV_NOPTS_VALUE,
                                              AV_NOPTS_VALUE, 0);
            data += used;
            left -= used;
            if (unitSize > 0) {
                // The bytes are copied, because the unit may lie in the parser's own buffer, which
                // later calls reuse.
                pictures.append({ QByteArray(reinterpret_cast<const char *>(unit), unitSize), parser->key_frame == 1 });
                flushed = false;
            }
        }
    }
    // Both calls accept null, so this also serves the failed case.
    avcodec_free_context(&context);
    av_parser_close(parser);
    return pictures;
}

std::function<void(QImage &, int)> colourPerSecond(QList<QColor> colours, int framesPerSecond)
{
    return [colours = std::move(colours), framesPerSecond](QImage &picture, int index) {
        // With two colours at 10 frames per second, frame 9 gets the first, frame 10 the second,
        // and frame 35 is held at the second. The list must not be empty and the rate not 0.
        const qsizetype second = std::min<qsizetype>(index / framesPerSecond, colours.size() - 1);
        picture.fill(colours.at(second));
    };
}

std::function<void(QImage &, int)> frameNumberBars(int rotation)
{
    return [rotation](QImage &picture, int index) {
        // After a quarter turn width and height swap, so the bars are drawn on a transposed image
        // that fits the picture again once turned back.
        const bool across = (rotation / 90) % 2 != 0;
        QImage upright(across ? picture.size().transposed() : picture.size(), QImage::Format_RGB32);
        upright.fill(Qt::black);
        for (int bit = 0; bit < 8; ++bit) {
            // Bar 0, at the left, is the highest bit. Index 5 is 00000101, so bars 5 and 7 are
            // white: columns 40 to 47 and 56 to 63 at a width of 64. Bits above the eighth are
            // dropped, so 256 looks like 0.
            if (!(index & (0x80 >> bit)))
                continue;
            const int left = upright.width() * bit / 8;
            const int right = upright.width() * (bit + 1) / 8;
            for (int y = 0; y < upright.height(); ++y)
                for (int x = left; x < right; ++x)
                    upright.setPixel(x, y, qRgb(255, 255, 255));
        }
        // The writer's scaler reads RGB32, whatever format the turning returns.
        picture = upright.transformed(QTransform().rotate(-rotation)).convertToFormat(QImage::Format_RGB32);
    };
}

int frameNumberOf(const QImage &shown)
{
    if (shown.isNull())
        return -1;
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // The middle of each bar, away from edges blurred by coding or scaling: x is 4 for the
        // first bar and 60 for the last at a width of 64.
        const int x = int(shown.width() * (bit + 0.5) / 8);
        const int grey = qGray(shown.pixel(x, shown.height() / 2));
        if (grey > 64 && grey < 192)
            return -1;
        // Shifting in the highest bit first rebuilds the index: for 5 the last three bars give 1,
        // 2, 5.
        number = number << 1 | (grey >= 192 ? 1 : 0);
    }
    return number;
}

QByteArray aviOfUnknownCodec(QByteArray avi, quint32 width)
{
    // Both names have four letters, so no chunk size or offset changes.
    avi.replace("H264", "ZZZZ"); // the stream header's handler and the picture format's compression
    // BITMAPINFOHEADER: biSize, then biWidth, after the chunk's tag and size.
    const qsizetype pictureFormat = avi.indexOf("strf");
    // The width stands after the tag, the chunk size and biSize, four bytes each, hence 12.
    // Without a "strf" chunk no width is written.
    if (pictureFormat >= 0)
        qToLittleEndian(width, avi.data() + pictureFormat + 12);
    return avi;
}

QString writeWithFfmpeg(const QString &path, const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y" } + arguments + QStringList { path });
    // Waits without a time limit, and also fails when the program could not start. The exit code
    // means something only after a normal exit, so that is tested first.
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg made no %1: %2").arg(path, QString::fromLocal8Bit(ffmpeg.readAllStandardError()));
    return {};
}

} // namespace testsupport
