#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace platform::av {

// Which frames need decoding on the way from a key frame to the frame shown at
// a time, told the start of each frame read, in decoding order:
// - a frame that starts after the time is never shown; it is decoded only
//   when others refer to it (a B-frame at or before the time may);
// - a frame that starts before another one read already, both at or before
//   the time, is not shown either, and likewise decoded only when others
//   refer to it.
// Frames that nothing refers to (B-frames, mostly) are so passed over. Once
// more frames that start after the time have been read than the decoder may
// hold back to reorder (and one more, for a stream that says too few), every
// frame at or before it has been read.
class DecodingPlan
{
public:
    explicit DecodingPlan(int64_t timestamp) : mTimestamp(timestamp) {}

    // How much of the frame that starts at `start` to decode.
    AVDiscard discardFor(int64_t start);
    // Whether reading on can bring no frame at or before the time, for a
    // decoder that reorders as many as `reorderDepth` frames.
    bool hasReadEnough(int reorderDepth) const { return mReadAfter > reorderDepth + 1; }

private:
    int64_t mTimestamp;
    int64_t mLatestStart = AV_NOPTS_VALUE; // of the frames read that start at or before the time
    int mReadAfter = 0;                    // frames read that start after it
};

} // namespace platform::av
