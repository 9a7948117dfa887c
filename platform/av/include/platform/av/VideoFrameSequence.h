#pragma once

#include "platform/av/VideoFrame.h"
#include "platform/foundation/Error.h"

namespace platform {

// The frames of a video track one after another (MovieReader::framesFrom).
// Used from one thread at a time.
class VideoFrameSequence
{
public:
    virtual ~VideoFrameSequence() = default;

    // The next frame, its times counted from the start of the movie; a null
    // frame after the last. Each call has the reader's time budget.
    virtual Result<VideoFrame> next() = 0;
};

} // namespace platform
