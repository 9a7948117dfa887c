#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/Rgb32ToYuv420.h"

#include <QSize>

#include <memory>

namespace platform {

// One picture in the three planes of 8-bit 4:2:0 video (Y for every pixel,
// Cb and Cr for each 2 × 2 block, an odd last row or column a block of its
// own), the matrix and range its samples are in, and its place in time: a
// decoder's picture handed on to an encoder without going through RGB.
//
// Copies share the samples. A frame is read from any thread; it is written
// only by whoever made it, before handing it on.
class Yuv420Frame
{
public:
    using Matrix = Rgb32ToYuv420::Matrix;

    Yuv420Frame() = default;
    // Planes that `owner` keeps alive as long as a copy of the frame lives.
    Yuv420Frame(std::shared_ptr<const void> owner, const Rgb32ToYuv420::Planes &planes, QSize size, Matrix matrix,
                bool fullRange);
    // Planes of its own, their samples unset; null when there is no memory
    // or the size is empty.
    static Yuv420Frame allocate(QSize size, Matrix matrix, bool fullRange);

    bool isNull() const { return !mOwner; }
    QSize size() const { return mSize; }
    Matrix matrix() const { return mMatrix; }
    bool isFullRange() const { return mFullRange; }
    const Rgb32ToYuv420::Planes &planes() const { return mPlanes; }

    MediaTime start() const { return mStart; }
    MediaTime duration() const { return mDuration; }
    void setTimes(const MediaTime &start, const MediaTime &duration);

private:
    std::shared_ptr<const void> mOwner;
    Rgb32ToYuv420::Planes mPlanes {};
    QSize mSize;
    Matrix mMatrix = Matrix::Bt601;
    bool mFullRange = false;
    MediaTime mStart;
    MediaTime mDuration;
};

} // namespace platform
