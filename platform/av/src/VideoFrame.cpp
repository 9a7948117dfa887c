#include "platform/av/VideoFrame.h"

#include "platform/av/MovieError.h"

#include <QMutex>

#include <atomic>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace platform {

namespace {

// Lines start on 64-byte boundaries, as the vector code of the scalers likes.
constexpr qsizetype kAlignment = 64;

qsizetype strideFor(QSize size)
{
    return (qsizetype(size.width()) * 4 + kAlignment - 1) / kAlignment * kAlignment;
}

} // namespace

struct VideoFrame::Buffer
{
    explicit Buffer(qsizetype size) : bytes(static_cast<uchar *>(std::aligned_alloc(kAlignment, size))), size(size) {}
    Buffer(uchar *bytes, qsizetype size, std::function<void(uchar *)> release)
        : bytes(bytes), size(size), release(std::move(release))
    {
    }
    ~Buffer()
    {
        if (release)
            release(bytes);
        else
            std::free(bytes);
    }
    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;

    uchar *bytes;
    qsizetype size;
    std::function<void(uchar *)> release; // none: aligned_alloc's
};

struct FramePool::Shelf
{
    explicit Shelf(int capacity) : capacity(capacity) {}

    // Keeps `buffer` for a later frame while there is room; frees it otherwise.
    void giveBack(VideoFrame::Buffer *buffer)
    {
        std::unique_ptr<VideoFrame::Buffer> owned(buffer);
        QMutexLocker lock(&mutex);
        if (qsizetype(free.size()) < capacity)
            free.push_back(std::move(owned));
    }

    // A buffer of exactly `size` bytes nobody uses, if the shelf has one:
    // the one given back last, whose pixels are the likeliest still cached.
    std::unique_ptr<VideoFrame::Buffer> take(qsizetype size)
    {
        QMutexLocker lock(&mutex);
        for (auto it = free.rbegin(); it != free.rend(); ++it) {
            if ((*it)->size == size) {
                std::unique_ptr<VideoFrame::Buffer> buffer = std::move(*it);
                free.erase(std::next(it).base());
                return buffer;
            }
        }
        return nullptr;
    }

    QMutex mutex;
    const int capacity;
    std::vector<std::unique_ptr<VideoFrame::Buffer>> free;
};

VideoFrame::VideoFrame(std::shared_ptr<Buffer> buffer, PixelFormat format, QSize size, qsizetype stride)
    : mBuffer(std::move(buffer)), mFormat(format), mSize(size), mStride(stride)
{
}

const uchar *VideoFrame::constBits() const
{
    return mBuffer ? mBuffer->bytes : nullptr;
}

uchar *VideoFrame::bits()
{
    return mBuffer ? mBuffer->bytes : nullptr;
}

void VideoFrame::setTimes(const MediaTime &start, const MediaTime &duration)
{
    mStart = start;
    mDuration = duration;
}

QImage VideoFrame::image() const
{
    if (isNull())
        return {};
    // The picture holds a copy of the frame, and with it the buffer, until it goes.
    auto *holder = new VideoFrame(*this);
    return QImage(
        constBits(), mSize.width(), mSize.height(), mStride,
        mFormat == PixelFormat::Argb32 ? QImage::Format_ARGB32 : QImage::Format_RGB32,
        [](void *frame) { delete static_cast<VideoFrame *>(frame); }, holder);
}

FrameMemory::FrameMemory(uchar *bits, qsizetype size, std::function<void(uchar *)> release)
    : mBuffer(std::make_shared<VideoFrame::Buffer>(bits, size, std::move(release)))
{
}

FrameMemory::FrameMemory(qsizetype size)
    : mBuffer(std::make_shared<VideoFrame::Buffer>((size + kAlignment - 1) / kAlignment * kAlignment))
{
    if (!mBuffer->bytes)
        mBuffer.reset();
}

bool FrameMemory::isNull() const
{
    return !mBuffer;
}

uchar *FrameMemory::bits() const
{
    return mBuffer ? mBuffer->bytes : nullptr;
}

qsizetype FrameMemory::size() const
{
    return mBuffer ? mBuffer->size : 0;
}

VideoFrame FrameMemory::frame(PixelFormat format, QSize size, qsizetype stride) const
{
    if (!mBuffer || size.isEmpty() || stride < qsizetype(size.width()) * 4 || stride * size.height() > mBuffer->size)
        return {};
    return VideoFrame(mBuffer, format, size, stride);
}

bool FrameMemory::isLent() const
{
    if (!mBuffer)
        return false;
    if (mBuffer.use_count() > 1)
        return true;
    // The count fell to one by a frame letting go (a release): what that
    // frame's user did with the pixels happens before what follows here.
    std::atomic_thread_fence(std::memory_order_acquire);
    return false;
}

FramePool::FramePool(int capacity) : mShelf(std::make_shared<Shelf>(std::max(capacity, 0))) {}

FramePool::~FramePool() = default;

VideoFrame FramePool::frame(PixelFormat format, QSize size)
{
    if (size.isEmpty() || size.width() > kMovieMaximumSide || size.height() > kMovieMaximumSide
        || qint64(size.width()) * size.height() > kMovieMaximumPixels)
        return {};
    const qsizetype stride = strideFor(size);
    const qsizetype bytes = stride * size.height();
    std::unique_ptr<VideoFrame::Buffer> buffer = mShelf->take(bytes);
    if (!buffer) {
        buffer = std::make_unique<VideoFrame::Buffer>(bytes);
        if (!buffer->bytes)
            return {};
    }
    // A buffer let go after its pool goes is freed.
    std::weak_ptr<Shelf> shelf = mShelf;
    std::shared_ptr<VideoFrame::Buffer> shared(buffer.release(), [shelf](VideoFrame::Buffer *given) {
        if (const std::shared_ptr<Shelf> owner = shelf.lock())
            owner->giveBack(given);
        else
            delete given;
    });
    return VideoFrame(std::move(shared), format, size, stride);
}

} // namespace platform
