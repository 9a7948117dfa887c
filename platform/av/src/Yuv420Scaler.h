#pragma once

#include "AvPointers.h"

#include "platform/av/Yuv420Frame.h"

namespace platform::av {

// Scales 4:2:0 pictures by swscale without going through RGB: into another
// 4:2:0 picture, or into an encoder's picture of any format and size (the
// graphics hardware's NV12), the matrix and range kept. Keeps its scaler
// from one picture to the next of the same kind. Used from one thread at a time.
class Yuv420Scaler
{
public:
    // False when swscale cannot make the picture.
    bool scale(const Yuv420Frame &from, AVFrame &to);
    // `from` at `size`, in planes of its own, with its times; null when it
    // cannot be made.
    Yuv420Frame scaled(const Yuv420Frame &from, QSize size);

private:
    ScaleContextPointer mContext;
};

} // namespace platform::av
