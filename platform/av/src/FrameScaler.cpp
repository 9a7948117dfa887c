#include "FrameScaler.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <QPoint>

namespace platform::av {

namespace {

// How many times smaller than the decoded frame a picture made in two steps may be.
constexpr int kLargestShrink = 8;

// Copies the pixels of `from`, turned clockwise by `quarterTurns` (1 to 3),
// into `to`, of the turned size.
void turn(const QImage &from, VideoFrame &to, int quarterTurns)
{
    const int width = from.width();
    const int height = from.height();
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(from.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QPoint target = quarterTurns == 1 ? QPoint(height - 1 - y, x)
                : quarterTurns == 2                 ? QPoint(width - 1 - x, height - 1 - y)
                                                    : QPoint(y, width - 1 - x);
            reinterpret_cast<quint32 *>(to.bits() + target.y() * to.stride())[target.x()] = line[x];
        }
    }
}

// The size a 4:2:0 frame is shrunk to before it is converted at `size`: that
// size itself, or for a far smaller picture eight times it, as swscale
// cannot convert while shrinking much further in one pass.
QSize shrinkStep(QSize decoded, QSize size)
{
    if (size.width() * kLargestShrink >= decoded.width() && size.height() * kLargestShrink >= decoded.height())
        return size;
    return (size * kLargestShrink).boundedTo(decoded);
}

} // namespace

int colourMatrixOf(const AVFrame &frame)
{
    switch (frame.colorspace) {
    case AVCOL_SPC_BT709:
        return SWS_CS_ITU709;
    case AVCOL_SPC_FCC:
        return SWS_CS_FCC;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return SWS_CS_ITU601;
    case AVCOL_SPC_SMPTE240M:
        return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return SWS_CS_BT2020;
    default:
        return frame.height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    }
}

bool isFullRange(const AVFrame &frame)
{
    switch (frame.format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default:
        return frame.color_range == AVCOL_RANGE_JPEG;
    }
}

const AVFrame *FrameScaler::shrunk(const AVFrame &decoded, QSize size)
{
    const auto format = AVPixelFormat(decoded.format);
    const QSize full(decoded.width, decoded.height);
    if ((format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P) || full == size)
        return nullptr;
    // A far smaller picture, a thumbnail, is averaged down first: bicubic
    // shrinking that far rings into saturated edges through the 8-bit step.
    const QSize step = shrinkStep(full, size);
    const int filter = step == size ? SWS_BICUBIC : SWS_AREA;
    if (!mShrunk || mShrunk->width != step.width() || mShrunk->height != step.height() || mShrunk->format != format) {
        mShrunk.reset(av_frame_alloc());
        if (!mShrunk)
            return nullptr;
        mShrunk->width = step.width();
        mShrunk->height = step.height();
        mShrunk->format = format;
        if (av_frame_get_buffer(mShrunk.get(), 0) < 0) {
            mShrunk.reset();
            return nullptr;
        }
    }
    mShrinker.reset(sws_getCachedContext(mShrinker.release(), decoded.width, decoded.height, format, step.width(),
                                         step.height(), format, filter, nullptr, nullptr, nullptr));
    if (!mShrinker
        || sws_scale(mShrinker.get(), decoded.data, decoded.linesize, 0, decoded.height, mShrunk->data, mShrunk->linesize)
            != step.height())
        return nullptr;
    return mShrunk.get();
}

bool FrameScaler::scale(const AVFrame &decoded, uchar *bits, qsizetype stride, QSize size)
{
    if (const AVFrame *small = shrunk(decoded, size))
        return convert(decoded, *small, bits, stride, size);
    return convert(decoded, decoded, bits, stride, size);
}

// Converts `source`, which holds the samples of `decoded` or those of a
// smaller copy of it, to RGB32 at `size`, with the colours `decoded` gives.
bool FrameScaler::convert(const AVFrame &decoded, const AVFrame &source, uchar *bits, qsizetype stride, QSize size)
{
    const auto *format = av_pix_fmt_desc_get(AVPixelFormat(source.format));
    mContext.reset(sws_getCachedContext(mContext.release(), source.width, source.height, AVPixelFormat(source.format),
                                        size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr,
                                        nullptr, nullptr));
    if (!mContext)
        return false;
    if (!(format->flags & AV_PIX_FMT_FLAG_RGB)) {
        const int *coefficients = sws_getCoefficients(colourMatrixOf(decoded));
        sws_setColorspaceDetails(mContext.get(), coefficients, isFullRange(decoded) ? 1 : 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    }
    uint8_t *const planes[4] = { bits, nullptr, nullptr, nullptr };
    const int strides[4] = { int(stride), 0, 0, 0 };
    return sws_scale(mContext.get(), source.data, source.linesize, 0, source.height, planes, strides) == size.height();
}

VideoFrame FrameScaler::frame(const AVFrame &decoded, QSize size, int quarterTurns, FramePool &pool)
{
    const auto *format = av_pix_fmt_desc_get(AVPixelFormat(decoded.format));
    if (!format || decoded.width <= 0 || decoded.height <= 0 || size.isEmpty())
        return {};
    const bool alpha = format->flags & AV_PIX_FMT_FLAG_ALPHA;
    const PixelFormat pixels = alpha ? PixelFormat::Argb32 : PixelFormat::Rgb32;
    quarterTurns %= 4;
    VideoFrame result = pool.frame(pixels, quarterTurns % 2 ? size.transposed() : size);
    if (result.isNull())
        return {};
    if (quarterTurns == 0)
        return scale(decoded, result.bits(), result.stride(), size) ? result : VideoFrame();

    if (mUnturned.size() != size)
        mUnturned = QImage(size, QImage::Format_RGB32);
    if (mUnturned.isNull() || !scale(decoded, mUnturned.bits(), mUnturned.bytesPerLine(), size))
        return {};
    turn(mUnturned, result, quarterTurns);
    return result;
}

} // namespace platform::av
