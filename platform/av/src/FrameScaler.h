#pragma once

#include "AvPointers.h"

#include "platform/foundation/Error.h"

#include <QImage>

namespace platform::av {

// Makes pictures of decoded frames: swscale scales a frame straight to the
// size asked, reading its colours as its track says, and the picture is then
// turned. Keeps its scaler from one frame to the next of the same kind.
class FrameScaler
{
public:
    // `size` is that of the picture before it is turned by `quarterTurns`
    // clockwise. A null image when the picture cannot be made.
    QImage picture(const AVFrame &frame, QSize size, int quarterTurns);

private:
    ScaleContextPointer mContext;
};

} // namespace platform::av
