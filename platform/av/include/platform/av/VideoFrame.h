#pragma once

#include "platform/av/MediaTime.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

namespace platform {

// How the pixels of a frame are laid out: one plane of 32-bit pixels, each a
// native-endian 0xAARRGGBB word (QImage's RGB32 and ARGB32).
enum class PixelFormat {
    Rgb32,  // opaque: the alpha byte is 0xff
    Argb32, // with straight (not premultiplied) alpha
    Xrgb32, // opaque, the alpha byte left as it came (an X server's pixels of depth 24)
};

class FramePool;

// One picture of a movie, with its place in time: the time it starts from the
// start of the movie and how long it is shown. Its pixels live in a buffer of
// the pool that made it; the buffer goes back to the pool when the last copy
// of the frame goes, to be used for a later frame of the same size.
//
// Copies share the pixels. A frame is read from any thread; it is written
// only by whoever made it, before handing it on.
class VideoFrame
{
public:
    VideoFrame() = default;

    bool isNull() const { return !mBuffer; }
    PixelFormat pixelFormat() const { return mFormat; }
    QSize size() const { return mSize; }
    // Bytes from the start of one line of pixels to the next.
    qsizetype stride() const { return mStride; }
    const uchar *constBits() const;
    uchar *bits();

    MediaTime start() const { return mStart; }
    MediaTime duration() const { return mDuration; }
    void setTimes(const MediaTime &start, const MediaTime &duration);

    // The pixels as a picture that refers to this frame's buffer (no copy):
    // valid while the frame, or a copy of it, lives.
    QImage image() const;

    struct Buffer; // the pixels, as a pool hands them out

private:
    friend class FramePool;
    friend class FrameMemory;
    VideoFrame(std::shared_ptr<Buffer> buffer, PixelFormat format, QSize size, qsizetype stride);

    std::shared_ptr<Buffer> mBuffer;
    PixelFormat mFormat = PixelFormat::Rgb32;
    QSize mSize;
    qsizetype mStride = 0;
    MediaTime mStart;
    MediaTime mDuration;
};

// Memory that frames are made over again and again without a copy, such as a
// shared memory segment that screen grabs land in: whoever fills it asks
// isLent() before filling it anew. The memory is given back once neither this
// object nor any frame made of it needs it, also after the object goes.
class FrameMemory
{
public:
    // `size` bytes at `bits`, handed to `release` when no longer needed.
    FrameMemory(uchar *bits, qsizetype size, std::function<void(uchar *)> release);
    // As many bytes of its own, lines aligned as a pool's; null when there is no memory.
    explicit FrameMemory(qsizetype size);

    bool isNull() const;
    uchar *bits() const;
    qsizetype size() const;
    // A frame over the memory (its times unset); null when it does not fit.
    VideoFrame frame(PixelFormat format, QSize size, qsizetype stride) const;
    // Whether a frame made of it still lives, on any thread; once false, what
    // the frames' users did with the pixels is done.
    bool isLent() const;

private:
    std::shared_ptr<VideoFrame::Buffer> mBuffer;
};

// The buffers of the frames one decoder or converter hands out: a frame whose
// buffer a caller gave back takes no new memory. The pool keeps at most
// `capacity` buffers that nobody uses; frames may outlive the pool.
class FramePool
{
public:
    explicit FramePool(int capacity = 4);
    ~FramePool();
    FramePool(const FramePool &) = delete;
    FramePool &operator=(const FramePool &) = delete;

    // A frame of `size` (not empty, within the movie limits), its pixels as
    // they were left; null when there is no memory for it.
    VideoFrame frame(PixelFormat format, QSize size);

private:
    struct Shelf;
    std::shared_ptr<Shelf> mShelf;
};

} // namespace platform
