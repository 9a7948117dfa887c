#include "FrameScaler.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <QTransform>

namespace platform::av {

namespace {

// The matrix that turns the frame's samples into colours. Frames that do not
// say are read as players read them: high definition (720 lines and more) as
// BT.709, smaller as BT.601.
int colourMatrix(const AVFrame &frame)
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

} // namespace

QImage FrameScaler::picture(const AVFrame &frame, QSize size, int quarterTurns)
{
    const auto *format = av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    if (!format || frame.width <= 0 || frame.height <= 0 || size.isEmpty())
        return {};
    mContext.reset(sws_getCachedContext(mContext.release(), frame.width, frame.height, AVPixelFormat(frame.format),
                                        size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr,
                                        nullptr, nullptr));
    if (!mContext)
        return {};
    if (!(format->flags & AV_PIX_FMT_FLAG_RGB)) {
        const int *coefficients = sws_getCoefficients(colourMatrix(frame));
        sws_setColorspaceDetails(mContext.get(), coefficients, isFullRange(frame) ? 1 : 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    }

    const bool alpha = format->flags & AV_PIX_FMT_FLAG_ALPHA;
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    uint8_t *const planes[4] = { image.bits(), nullptr, nullptr, nullptr };
    const int strides[4] = { int(image.bytesPerLine()), 0, 0, 0 };
    if (sws_scale(mContext.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) != size.height())
        return {};
    if (quarterTurns % 4 == 0)
        return image;
    return image.transformed(QTransform().rotate(90.0 * quarterTurns));
}

} // namespace platform::av
