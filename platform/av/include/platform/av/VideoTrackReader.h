#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/VideoFrame.h"
#include "platform/av/Yuv420Frame.h"
#include "platform/foundation/Error.h"

#include <QSize>

namespace platform {

// The frames of one video track of a movie file, at any time, as a player
// shows them: upright, with square pixels, scaled by swscale straight to the
// size asked. Reads on from the frame shown last when the time lies ahead of
// it within the same group of pictures, and seeks otherwise; an exact seek
// decodes from the key frame and passes over the frames nothing refers to
// that lie before the time. Made by MovieReader::videoTrackReader(); used
// from one thread at a time, on a reading of the file of its own.
class VideoTrackReader
{
public:
    virtual ~VideoTrackReader() = default;

    // The shown size of the track's pictures.
    virtual QSize shownSize() const = 0;
    // The frame shown at the time from the start of the movie: the last that
    // starts at or before it (B-frames included), the first for a time before
    // the track, the last for one after it; scaled to `size` (the shown size
    // when empty). Each call has the reader's time budget.
    virtual Result<VideoFrame> frameAt(const MediaTime &time, QSize size = {}) = 0;
    // The key frame at or before the time, found without decoding on to it:
    // what scrubbing shows before it settles on the exact frame.
    virtual Result<VideoFrame> keyFrameAt(const MediaTime &time, QSize size = {}) = 0;
    // The frame shown at the time as frameAt() finds it, in the decoder's own
    // 4:2:0 samples (scaled to `size` in 4:2:0 when one is given), for an
    // encoder that takes them as they are; a null frame where the track's
    // pictures are not 4:2:0 in the BT.601 or BT.709 matrix, or are turned
    // for showing.
    virtual Result<Yuv420Frame> yuv420FrameAt(const MediaTime &time, QSize size = {}) = 0;
    // For playing backwards: the frames of the group of pictures decoded on
    // the way to a frame are kept (at the size asked), so that the earlier
    // ones are answered without decoding the group again.
    virtual void setKeepsGroups(bool keep) = 0;
};

} // namespace platform
