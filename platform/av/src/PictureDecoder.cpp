/*
 * Turns camera-style pictures, raw (YUYV, NV12) or compressed (JPEG, H.264), into Rgb32 frames of
 * one fixed size. decode() sends raw bytes to convertRaw() and the others through FFmpeg in
 * decodeCompressed(); both end in the same BgraConverter and take their frames from mPool. A
 * picture that cannot be used gives a null frame, not an error. H.264 pictures must come in the
 * order of the stream, since the decoder and the order check carry state from one call to the
 * next.
 */
#include "platform/av/PictureDecoder.h"

#include "AvPointers.h"
#include "H264PictureOrder.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace platform {

using namespace av;

namespace {

CodecContextPointer openDecoder(AVCodecID id)
{
    const AVCodec *codec = avcodec_find_decoder(id);
    if (!codec)
        return {};
    CodecContextPointer context(avcodec_alloc_context3(codec));
    if (!context)
        return {};
    // More threads could make the decoder hold pictures back, and decodeCompressed() expects each
    // packet to give its picture at once; the low-delay flag below serves the same end for H.264.
    context->thread_count = 1;
    if (id == AV_CODEC_ID_H264)
        context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return {};
    return context;
}

// JPEG pictures decode to full-range formats, which swscale takes by their
// limited-range names with the range set apart.
AVPixelFormat withoutFullRangeName(AVPixelFormat format, bool &fullRange)
{
    // Set for the four full-range names at once; the default case takes it back.
    fullRange = true;
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
        return AV_PIX_FMT_YUV440P;
    default:
        fullRange = false;
        return format;
    }
}

// Converts pictures of one kind to BGRA, keeping its swscale context from one
// picture to the next of the same kind.
struct BgraConverter
{
    ScaleContextPointer context;
    AVPixelFormat source = AV_PIX_FMT_NONE;
    QSize size;

    bool convert(AVPixelFormat from, bool fullRange, QSize pictureSize, const uint8_t *const planes[],
                 const int strides[], VideoFrame &frame)
    {
        if (!context || source != from || size != pictureSize) {
            context.reset(sws_getContext(pictureSize.width(), pictureSize.height(), from, pictureSize.width(),
                                         pictureSize.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                         nullptr));
            // Noted even if no context could be made: the null context alone makes the next call
            // try again.
            source = from;
            size = pictureSize;
            if (!context)
                return false;
            const int *coefficients = sws_getCoefficients(SWS_CS_ITU601);
            // The source's range varies, but the BGRA side is always full range (the 1 after the
            // second coefficients). Brightness 0 and 1 << 16, which is 1.0 in 16.16 fixed point,
            // for contrast and saturation leave the picture as it is.
            sws_setColorspaceDetails(context.get(), coefficients, fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16,
                                     1 << 16);
        }
        uint8_t *destination[4] = { frame.bits(), nullptr, nullptr, nullptr };
        const int destinationStrides[4] = { int(frame.stride()), 0, 0, 0 };
        return sws_scale(context.get(), planes, strides, 0, size.height(), destination, destinationStrides)
            == size.height();
    }
};

} // namespace

// The converter serves raw pictures too; the context, packet and frame stay null until the first
// compressed one.
struct PictureDecoder::Codec
{
    CodecContextPointer context;
    PacketPointer packet;
    FramePointer frame;
    BgraConverter converter;
    H264PictureOrder order;
};

PictureDecoder::PictureDecoder(PictureEncoding encoding, QSize size)
    : mEncoding(encoding), mSize(size), mCodec(std::make_unique<Codec>())
{
}

PictureDecoder::~PictureDecoder() = default;

VideoFrame PictureDecoder::decode(std::span<const uchar> bytes, qsizetype stride)
{
    if (mSize.isEmpty() || bytes.empty())
        return {};
    if (mEncoding == PictureEncoding::Yuyv || mEncoding == PictureEncoding::Nv12)
        return convertRaw(bytes, stride);
    return decodeCompressed(bytes);
}

VideoFrame PictureDecoder::convertRaw(std::span<const uchar> bytes, qsizetype stride)
{
    const bool packed = mEncoding == PictureEncoding::Yuyv;
    // Without a stride the lines are taken as tightly packed: two bytes a pixel for YUYV, one for
    // the luma of NV12, whose chroma adds half as much again. At 640x480 that needs 614400 bytes
    // for YUYV and 460800 for NV12; fewer give a null frame.
    const qsizetype lineBytes = stride > 0 ? stride : (packed ? mSize.width() * 2 : mSize.width());
    const qsizetype needed = packed ? lineBytes * mSize.height() : lineBytes * mSize.height() * 3 / 2;
    if (qsizetype(bytes.size()) < needed)
        return {};
    VideoFrame frame = mPool.frame(PixelFormat::Rgb32, mSize);
    if (frame.isNull())
        return {};
    // The chroma of NV12 follows the last luma line, at byte 307200 for a packed 640x480 picture,
    // and has lines of the same length.
    const uint8_t *planes[4] = { bytes.data(), packed ? nullptr : bytes.data() + lineBytes * mSize.height(),
                                 nullptr, nullptr };
    const int strides[4] = { int(lineBytes), packed ? 0 : int(lineBytes), 0, 0 };
    if (!mCodec->converter.convert(packed ? AV_PIX_FMT_YUYV422 : AV_PIX_FMT_NV12, false, mSize, planes, strides,
                                   frame))
        return {};
    return frame;
}

VideoFrame PictureDecoder::decodeCompressed(std::span<const uchar> bytes)
{
    Codec &codec = *mCodec;
    if (!codec.context) {
        codec.context = openDecoder(mEncoding == PictureEncoding::Mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_H264);
        codec.packet.reset(av_packet_alloc());
        codec.frame.reset(av_frame_alloc());
        if (!codec.context || !codec.packet || !codec.frame) {
            // An empty context is what marks the decoder as not open, so if any of the three is
            // missing the next picture tries all of them again.
            codec.context.reset();
            return {};
        }
    }
    // The decoder hides a lost picture: it decodes what follows from the one
    // before, which the frame numbers tell. Decoded all the same, so that it
    // keeps its references.
    const bool inOrder = mEncoding != PictureEncoding::H264 || codec.order.follows(bytes);
    // The decoder reads a little past the end of what it is given.
    if (av_new_packet(codec.packet.get(), int(bytes.size())) < 0)
        return {};
    std::copy(bytes.begin(), bytes.end(), codec.packet->data);
    const int sent = avcodec_send_packet(codec.context.get(), codec.packet.get());
    // The decoder keeps its own reference to what it needs, so the packet is emptied here, before
    // the result is looked at, and is ready for the next call either way.
    av_packet_unref(codec.packet.get());
    if (sent < 0)
        return {};
    // A decoder that wants more data before it gives a picture ends here too, with a null frame.
    if (avcodec_receive_frame(codec.context.get(), codec.frame.get()) < 0)
        return {};
    AVFrame &decoded = *codec.frame;
    const QSize size(decoded.width, decoded.height);
    // A picture decoded without one it depends on (a lost frame) is damaged.
    const bool damaged = !inOrder || (decoded.flags & AV_FRAME_FLAG_CORRUPT) || decoded.decode_error_flags != 0;
    // The converter reads mSize lines and columns from the decoded planes, so a picture of another
    // size must not reach it.
    if (size != mSize || damaged) {
        av_frame_unref(&decoded);
        return {};
    }
    VideoFrame frame = mPool.frame(PixelFormat::Rgb32, mSize);
    bool fullRange = false;
    const AVPixelFormat source = withoutFullRangeName(AVPixelFormat(decoded.format), fullRange);
    // Full range may be told by the format's name or by the picture's own colour range; either is
    // enough.
    fullRange = fullRange || decoded.color_range == AVCOL_RANGE_JPEG;
    const bool scaled = !frame.isNull()
        && codec.converter.convert(source, fullRange, mSize, decoded.data, decoded.linesize, frame);
    // Only after the conversion, which reads straight from the decoded picture's planes.
    av_frame_unref(&decoded);
    return scaled ? frame : VideoFrame();
}

} // namespace platform
