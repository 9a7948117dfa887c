#pragma once

#include "AvPointers.h"

#include "platform/av/VideoFrame.h"

#include <QImage>

namespace platform::av {

// The swscale matrix (SWS_CS_…) that turns the frame's samples into colours.
// Frames that do not say are read as players read them: high definition (720
// lines and more) as BT.709, smaller as BT.601.
int colourMatrixOf(const AVFrame &frame);
// Whether its samples span 0–255 (JPEG) rather than video range.
bool isFullRange(const AVFrame &frame);

// Makes our frames of decoded ones: swscale scales a frame to the size asked,
// reading its colours as its track says, into a frame of the pool, turned on
// the way when the track asks. A 4:2:0 frame made smaller is scaled in 4:2:0
// first and then converted at the size asked, which is much faster than
// scaling while converting; one made more than eight times smaller is
// averaged down to eight times the size asked and then converted. Keeps its
// scalers, and the picture between the steps, from one frame to the next of
// the same kind.
class FrameScaler
{
public:
    // `size` is that of the picture before it is turned by `quarterTurns`
    // clockwise. A null frame when it cannot be made.
    VideoFrame frame(const AVFrame &decoded, QSize size, int quarterTurns, FramePool &pool);

private:
    bool scale(const AVFrame &decoded, uchar *bits, qsizetype stride, QSize size);
    bool convert(const AVFrame &decoded, const AVFrame &source, uchar *bits, qsizetype stride, QSize size);
    // The decoded 4:2:0 frame scaled to `size`, or to eight times it when it
    // is far larger; null when it is of another kind, already of that size,
    // or cannot be made.
    const AVFrame *shrunk(const AVFrame &decoded, QSize size);

    ScaleContextPointer mContext;
    ScaleContextPointer mShrinker;
    FramePointer mShrunk;
    QImage mUnturned;
};

} // namespace platform::av
