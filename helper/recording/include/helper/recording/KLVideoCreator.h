#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/VideoFrame.h"

// Who takes the frames of an image reader, on the reader's queue.
class KLVideoCreator
{
public:
    virtual ~KLVideoCreator() = default;

    virtual void didCaptureVideoPixelBuffer(const platform::VideoFrame &frame, const platform::MediaTime &time) = 0;
};
