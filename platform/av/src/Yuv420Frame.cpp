/*
 * Holds the planes of a 4:2:0 picture together with a shared owner that keeps their memory alive.
 */
#include "platform/av/Yuv420Frame.h"

#include "AvPointers.h"

namespace platform {

Yuv420Frame::Yuv420Frame(std::shared_ptr<const void> owner, const Rgb32ToYuv420::Planes &planes, QSize size, Matrix matrix,
                         bool fullRange)
    : mOwner(std::move(owner)), mPlanes(planes), mSize(size), mMatrix(matrix), mFullRange(fullRange)
{
}

// Returns a null frame for an empty size or when memory runs out. The samples are not initialised.
Yuv420Frame Yuv420Frame::allocate(QSize size, Matrix matrix, bool fullRange)
{
    if (size.isEmpty())
        return {};
    std::shared_ptr<AVFrame> frame(av_frame_alloc(), av::FrameFreer());
    if (!frame)
        return {};
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return {};
    const Rgb32ToYuv420::Planes planes { { frame->data[0], frame->data[1], frame->data[2] },
                                         { frame->linesize[0], frame->linesize[1], frame->linesize[2] } };
    // The planes point into the AVFrame's buffers, so it becomes the owner and is freed with the
    // last copy of the frame.
    return Yuv420Frame(std::move(frame), planes, size, matrix, fullRange);
}

void Yuv420Frame::setTimes(const MediaTime &start, const MediaTime &duration)
{
    mStart = start;
    mDuration = duration;
}

} // namespace platform
