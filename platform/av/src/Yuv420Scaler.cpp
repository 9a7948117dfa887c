/*
 * Resizes and converts 4:2:0 frames through one swscale context that is held between calls. The
 * frame-to-frame path wraps its new planes in a temporary AVFrame and runs through the same
 * conversion as the encoder path, so alternating between different sizes or formats rebuilds the
 * context.
 */
#include "Yuv420Scaler.h"

namespace platform::av {

bool Yuv420Scaler::scale(const Yuv420Frame &from, AVFrame &to)
{
    const QSize size = from.size();
    // swscale frees the old context itself when the parameters differ, so ownership is released to
    // it first and the returned pointer taken back.
    mContext.reset(sws_getCachedContext(mContext.release(), size.width(), size.height(), AV_PIX_FMT_YUV420P, to.width, to.height,
                                        AVPixelFormat(to.format), SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!mContext)
        return false;
    const int *coefficients = sws_getCoefficients(from.matrix() == Yuv420Frame::Matrix::Bt709 ? SWS_CS_ITU709 : SWS_CS_ITU601);
    const int range = from.isFullRange() ? 1 : 0;
    // Source and target get the same matrix and range; 1 << 16 is 1.0 in 16.16 fixed point,
    // leaving contrast and saturation unchanged.
    sws_setColorspaceDetails(mContext.get(), coefficients, range, coefficients, range, 0, 1 << 16, 1 << 16);
    const Rgb32ToYuv420::Planes &planes = from.planes();
    const uint8_t *const data[4] = { planes.data[0], planes.data[1], planes.data[2], nullptr };
    const int strides[4] = { planes.stride[0], planes.stride[1], planes.stride[2], 0 };
    return sws_scale(mContext.get(), data, strides, 0, size.height(), to.data, to.linesize) == to.height;
}

Yuv420Frame Yuv420Scaler::scaled(const Yuv420Frame &from, QSize size)
{
    Yuv420Frame result = Yuv420Frame::allocate(size, from.matrix(), from.isFullRange());
    if (result.isNull())
        return {};
    // Borrows the planes of `result`, which stays their owner.
    AVFrame target {};
    target.format = AV_PIX_FMT_YUV420P;
    target.width = size.width();
    target.height = size.height();
    for (int plane = 0; plane < 3; ++plane) {
        target.data[plane] = result.planes().data[plane];
        target.linesize[plane] = result.planes().stride[plane];
    }
    if (!scale(from, target))
        return {};
    result.setTimes(from.start(), from.duration());
    return result;
}

} // namespace platform::av
