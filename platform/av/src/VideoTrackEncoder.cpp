/*
 * Checks each frame's size and time, makes it a picture in the encoder's format, and sends it to
 * the encoder, whose packets go to the sink. Both kinds of frame meet in addPicture(), and differ
 * only in the function that makes the picture. RGB frames are converted into mPicture, while 4:2:0
 * frames are lent without a copy where possible. When encoding on graphics hardware, the picture
 * is then uploaded to a hardware frame. The sink must be set before the first frame is added, and
 * flush() comes after the last one.
 */
#include "VideoTrackEncoder.h"

#include "Encoders.h"
#include "MovieErrors.h"

extern "C" {
#include <libavutil/hwcontext.h>
}

#include <cmath>

namespace platform::av {

// The key frame interval is counted in units of the timescale: 2 s at 600 gives 1200. The packet
// may be null here; allocatePictures() checks it, since a constructor cannot return an error.
VideoTrackEncoder::VideoTrackEncoder(const VideoTrackSettings &settings, CodecContextPointer encoder, const QString &path)
    : mSettings(settings), mEncoder(std::move(encoder)), mPath(path), mPacket(av_packet_alloc()), mKeyInterval(std::llround(settings.keyFrameInterval * settings.timescale))
{
}

Result<std::unique_ptr<VideoTrackEncoder>> VideoTrackEncoder::open(const VideoTrackSettings &settings, bool globalHeader,
                                                                   const QString &path)
{
    Result<CodecContextPointer> encoder = openVideoEncoder(settings, globalHeader, path);
    if (!encoder)
        return encoder.error();
    std::unique_ptr<VideoTrackEncoder> track(new VideoTrackEncoder(settings, std::move(encoder).value(), path));
    if (Error error = track->allocatePictures())
        return error;
    return track;
}

Error VideoTrackEncoder::failure(const QString &what, int error) const
{
    return writingError(mPath, what, error);
}

Error VideoTrackEncoder::allocatePictures()
{
    if (!mPacket)
        return failure(QStringLiteral("no memory"), AVERROR(ENOMEM));
    mPicture.reset(av_frame_alloc());
    if (!mPicture)
        return failure(QStringLiteral("no memory"), AVERROR(ENOMEM));
    const bool hardware = isHardwareEncoder(*mEncoder);
    // A hardware encoder's own pixel format names frames in its memory, so the picture filled here
    // takes the software format from which those frames are uploaded.
    mPicture->format = hardware ? reinterpret_cast<AVHWFramesContext *>(mEncoder->hw_frames_ctx->data)->sw_format : mEncoder->pix_fmt;
    mPicture->width = mEncoder->width;
    mPicture->height = mEncoder->height;
    if (const int result = av_frame_get_buffer(mPicture.get(), 0); result < 0)
        return failure(QStringLiteral("no frame buffer"), result);
    // Without a converter, as for NV12, convert() leaves the whole work to swscale.
    if (mPicture->format == AV_PIX_FMT_YUV420P || mPicture->format == AV_PIX_FMT_YUVJ420P)
        mConverter.emplace(matrix(), isFullRange());
    if (hardware) {
        mHardware.reset(av_frame_alloc());
        if (!mHardware)
            return failure(QStringLiteral("no memory"), AVERROR(ENOMEM));
    }
    return {};
}

// Times are compared after conversion to the timescale, so two frames that fall on the same unit
// are refused, as is a first frame before zero. A size that differs is accepted only when the
// track scales its frames.
Error VideoTrackEncoder::check(bool null, QSize size, const MediaTime &start, int64_t time) const
{
    if (null || (!mSettings.scalesFrames && size != mSettings.size))
        return movieError(kMovieBadInput, mPath,
                          QStringLiteral("a frame of %1 × %2 pixels for a track of %3 × %4")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(mSettings.size.width())
                              .arg(mSettings.size.height()));
    if (time < mNext)
        return movieError(kMovieBadInput, mPath, QStringLiteral("a frame at %1 s, not after the frame before").arg(start.seconds()));
    return {};
}

Error VideoTrackEncoder::add(const VideoFrame &frame)
{
    return addPicture(frame.isNull(), frame.size(), frame.start(), [&]() -> Result<AVFrame *> {
        if (Error error = convert(frame))
            return error;
        return mPicture.get();
    });
}

Error VideoTrackEncoder::add(const Yuv420Frame &frame)
{
    return addPicture(frame.isNull(), frame.size(), frame.start(), [&] { return picture(frame); });
}

// A frame checked, then made the encoder's picture by `picture`, encoded.
Error VideoTrackEncoder::addPicture(bool null, QSize size, const MediaTime &start,
                                    const std::function<Result<AVFrame *>()> &picture)
{
    // The check runs before the picture is made, so a refused frame costs no conversion and leaves
    // mNext and mLastKey as they were.
    const int64_t time = start.convertedTo(mSettings.timescale).value();
    if (Error error = check(null, size, start, time))
        return error;
    const Result<AVFrame *> made = picture();
    if (!made)
        return made.error();
    return encodePicture(**made, time);
}

// The picture, uploaded to the graphics hardware when it encodes there, at
// its time, a key frame when one is due.
Error VideoTrackEncoder::encodePicture(AVFrame &source, int64_t time)
{
    AVFrame *picture = &source;
    if (mHardware) {
        // Drops our reference to the last hardware frame before taking another from the pool. The
        // encoder holds its own reference for as long as it still reads that frame.
        av_frame_unref(mHardware.get());
        if (const int result = av_hwframe_get_buffer(mEncoder->hw_frames_ctx, mHardware.get(), 0); result < 0)
            return failure(QStringLiteral("no frame of the graphics hardware"), result);
        if (const int result = av_hwframe_transfer_data(mHardware.get(), &source, 0); result < 0)
            return failure(QStringLiteral("cannot hand the frame to the graphics hardware"), result);
        picture = mHardware.get();
    }
    picture->pts = time;
    // The test for INT64_MIN comes first because subtracting that value would overflow. With an
    // interval of 1200 and a key frame at 0, a frame at 1190 is not due but one at 1210 is; the
    // next is then due from 2410, not 2400.
    const bool keyDue = mLastKey == INT64_MIN || time - mLastKey >= mKeyInterval;
    // The picture is used again for later frames, so the type must be reset to NONE or every frame
    // after a key frame would ask to be one too.
    picture->pict_type = keyDue ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (keyDue)
        mLastKey = time;
    mNext = time + 1;
    return encode(picture);
}

// A 4:2:0 picture in the track's colours as the encoder's picture: its own
// samples when they are 4:2:0 of the track's size (the encoder holds a
// reference to the frame while it reads them), else scaled (or made NV12 for
// the graphics hardware) by swscale into the encoder's picture.
Result<AVFrame *> VideoTrackEncoder::picture(const Yuv420Frame &frame)
{
    // A lent picture's samples reach the encoder unchanged, so a frame in another matrix or range
    // would be shown in wrong colours.
    if (frame.matrix() != matrix() || frame.isFullRange() != isFullRange())
        return movieError(kMovieBadInput, mPath, QStringLiteral("a frame in other colours than the track's"));
    AVFrame &target = *mPicture;
    const QSize size = frame.size();
    const bool planar = target.format == AV_PIX_FMT_YUV420P || target.format == AV_PIX_FMT_YUVJ420P;
    if (planar && !mHardware && size == QSize(target.width, target.height))
        return lent(frame);
    // The encoder may still hold the last picture, for instance to reorder frames. This call gives
    // the target new buffers when they are shared, so that writing does not alter a picture
    // waiting to be encoded.
    if (const int result = av_frame_make_writable(&target); result < 0)
        return failure(QStringLiteral("frame not writable"), result);
    if (!mYuvScaler.scale(frame, target))
        return failure(QStringLiteral("cannot scale the frame"), AVERROR(EINVAL));
    return &target;
}

// Wraps the frame's planes in an AVFrame without copying them. A copy of the Yuv420Frame on the
// heap keeps the samples' owner alive, and is deleted when the last reference to the buffer goes,
// which may be well after this call and after mLent is replaced.
Result<AVFrame *> VideoTrackEncoder::lent(const Yuv420Frame &frame)
{
    mLent.reset(av_frame_alloc());
    if (!mLent)
        return failure(QStringLiteral("no memory"), AVERROR(ENOMEM));
    const Rgb32ToYuv420::Planes &planes = frame.planes();
    auto *kept = new Yuv420Frame(frame);
    const auto release = [](void *opaque, uint8_t *) { delete static_cast<Yuv420Frame *>(opaque); };
    // The read-only flag makes FFmpeg copy the samples before anything writes through this buffer,
    // as they belong to the frame's owner.
    mLent->buf[0] = av_buffer_create(planes.data[0], planes.stride[0] * frame.size().height(), release, kept, AV_BUFFER_FLAG_READONLY);
    if (!mLent->buf[0]) {
        // The buffer was not created, so release will never run and the copy must be deleted here.
        delete kept;
        return failure(QStringLiteral("no memory"), AVERROR(ENOMEM));
    }
    mLent->format = mPicture->format;
    mLent->width = frame.size().width();
    mLent->height = frame.size().height();
    for (int plane = 0; plane < 3; ++plane) {
        mLent->data[plane] = planes.data[plane];
        mLent->linesize[plane] = planes.stride[plane];
    }
    return mLent.get();
}

// Our frames' colours into the encoder's samples, by the matrix the track is
// marked with, from full-range RGB to video range (or full range for JPEG):
// into 4:2:0 by our own conversion (then scaled where the sizes differ), into
// any other format by swscale.
Error VideoTrackEncoder::convert(const VideoFrame &frame)
{
    AVFrame &target = *mPicture;
    if (const int result = av_frame_make_writable(&target); result < 0)
        return failure(QStringLiteral("frame not writable"), result);
    const QSize from = frame.size();
    // For a 1280 × 720 track in planar 4:2:0, a frame of that size is converted straight into the
    // target, and one of 1920 × 1080 goes through convertAndScale().
    if (mConverter && from == QSize(target.width, target.height)) {
        mConverter->convert(frame.constBits(), frame.stride(), from,
                            { { target.data[0], target.data[1], target.data[2] }, { target.linesize[0], target.linesize[1], target.linesize[2] } });
        return {};
    }
    if (mConverter)
        return convertAndScale(frame);
    // The cached call either returns the context it is given or frees it and makes another, so
    // ownership is released first; otherwise reset() would free it a second time.
    mScaler.reset(sws_getCachedContext(mScaler.release(), from.width(), from.height(), AV_PIX_FMT_RGB32, target.width,
                                       target.height, AVPixelFormat(target.format), SWS_BICUBIC,
                                       nullptr, nullptr, nullptr));
    if (!mScaler)
        return failure(QStringLiteral("no scaler"), AVERROR(ENOMEM));
    const int *coefficients = sws_getCoefficients(isBt709() ? SWS_CS_ITU709 : SWS_CS_ITU601);
    const int fullRange = isFullRange() ? 1 : 0;
    // The source is marked as full range, the target as the track is. The last three values leave
    // the brightness unchanged and set contrast and saturation to 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(mScaler.get(), coefficients, 1, coefficients, fullRange, 0, 1 << 16, 1 << 16);
    const uint8_t *const planes[1] = { frame.constBits() };
    const int strides[1] = { int(frame.stride()) };
    // The whole picture is passed as one slice, so any result but the target's full height means
    // that the conversion failed.
    if (sws_scale(mScaler.get(), planes, strides, 0, from.height(), target.data, target.linesize) != target.height)
        return failure(QStringLiteral("cannot convert the frame"), AVERROR(EINVAL));
    return {};
}

// Converted at the frame's own size, then scaled from 4:2:0 to 4:2:0.
Error VideoTrackEncoder::convertAndScale(const VideoFrame &frame)
{
    const QSize from = frame.size();
    AVFrame &target = *mPicture;
    // The intermediate picture is kept while the frames' size stays the same. It is never sent to
    // the encoder, so unlike mPicture it can be overwritten without asking whether it is shared.
    if (!mUnscaled || mUnscaled->width != from.width() || mUnscaled->height != from.height()) {
        mUnscaled.reset(av_frame_alloc());
        if (!mUnscaled)
            return failure(QStringLiteral("no memory"), AVERROR(ENOMEM));
        mUnscaled->format = target.format;
        mUnscaled->width = from.width();
        mUnscaled->height = from.height();
        if (const int result = av_frame_get_buffer(mUnscaled.get(), 0); result < 0)
            return failure(QStringLiteral("no frame buffer"), result);
    }
    AVFrame &unscaled = *mUnscaled;
    const Rgb32ToYuv420::Planes planes { { unscaled.data[0], unscaled.data[1], unscaled.data[2] },
                                         { unscaled.linesize[0], unscaled.linesize[1], unscaled.linesize[2] } };
    mConverter->convert(frame.constBits(), frame.stride(), from, planes);
    // The picture is ours and outlives the view.
    const Yuv420Frame converted(std::shared_ptr<const void>(&unscaled, [](const void *) {}), planes, from, matrix(), isFullRange());
    if (!mYuvScaler.scale(converted, target))
        return failure(QStringLiteral("cannot scale the frame"), AVERROR(EINVAL));
    return {};
}

bool VideoTrackEncoder::isBt709() const
{
    // Read from the opened encoder, so the samples are converted by the matrix the stream is
    // marked with. Any other colour space is treated as BT.601.
    return mEncoder->colorspace == AVCOL_SPC_BT709;
}

Rgb32ToYuv420::Matrix VideoTrackEncoder::matrix() const
{
    return isBt709() ? Rgb32ToYuv420::Matrix::Bt709 : Rgb32ToYuv420::Matrix::Bt601;
}

bool VideoTrackEncoder::isFullRange() const
{
    return mEncoder->color_range == AVCOL_RANGE_JPEG;
}

// Sends one picture, or null to drain the encoder, then takes packets until there are no more. One
// picture may yield none or several, so EAGAIN (more input wanted) and EOF (fully drained) both
// end the call with success. A failed send skips the loop and is reported below.
Error VideoTrackEncoder::encode(const AVFrame *picture)
{
    int result = avcodec_send_frame(mEncoder.get(), picture);
    while (result >= 0) {
        result = avcodec_receive_packet(mEncoder.get(), mPacket.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return {};
        if (result < 0)
            break;
        // Without a duration the muxer cannot tell how long the last frame lasts.
        if (mPacket->duration == 0)
            mPacket->duration = mSettings.timescale / mSettings.framesPerSecond;
        // The packet is unreferenced right after the call, whether or not the sink failed, so a
        // sink that keeps the data must take its own reference or move it out.
        Error error = mSink(*mPacket);
        av_packet_unref(mPacket.get());
        if (error)
            return error;
    }
    return failure(QStringLiteral("cannot encode with %1").arg(QLatin1String(mEncoder->codec->name)), result);
}

Error VideoTrackEncoder::flush()
{
    // Once drained, the encoder accepts no further frames.
    return encode(nullptr);
}

} // namespace platform::av
