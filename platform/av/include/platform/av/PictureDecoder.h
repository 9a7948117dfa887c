#pragma once

#include "platform/av/VideoFrame.h"

#include <QSize>

#include <memory>
#include <span>

namespace platform {

// How the bytes of a camera's picture are laid out.
enum class PictureEncoding {
    Yuyv,  // packed 4:2:2, `stride` bytes a line
    Nv12,  // a plane of luma, then one of interleaved chroma, `stride` bytes a line each
    Mjpeg, // a whole JPEG
    H264,  // one access unit of a stream that starts at a key frame
};

// Turns a camera's pictures of one encoding and size into frames of 32-bit
// BGRA pixels (Rgb32) from a pool of its own. Used on one thread at a time.
class PictureDecoder
{
public:
    PictureDecoder(PictureEncoding encoding, QSize size);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder &) = delete;
    PictureDecoder &operator=(const PictureDecoder &) = delete;

    PictureEncoding encoding() const { return mEncoding; }
    QSize size() const { return mSize; }

    // The picture of `bytes` (times unset); a null frame when they do not
    // decode (a torn JPEG), decode damaged (an H.264 picture whose reference
    // was lost) or, for H.264, when the decoder needs more before it gives a
    // picture.
    VideoFrame decode(std::span<const uchar> bytes, qsizetype stride = 0);

private:
    struct Codec;

    VideoFrame convertRaw(std::span<const uchar> bytes, qsizetype stride);
    VideoFrame decodeCompressed(std::span<const uchar> bytes);

    PictureEncoding mEncoding;
    QSize mSize;
    FramePool mPool;
    std::unique_ptr<Codec> mCodec;
};

} // namespace platform
