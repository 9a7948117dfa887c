#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/VideoFrame.h"
#include "platform/foundation/Error.h"

#include <QHash>
#include <QImage>
#include <QSize>

#include <optional>

namespace platform {

struct VideoCompositionInstruction;

// What a compositor of our own is given for one output frame: the time, the
// size to draw at, the instruction that covers the time (null where none
// does) and, by composition track, the source frame each video track shows
// then, upright and at its natural size.
struct CompositionFrameRequest
{
    MediaTime compositionTime;
    QSize renderSize;
    const VideoCompositionInstruction *instruction = nullptr;
    QHash<int, VideoFrame> sourceFrames;
};

// Draws output frames itself, in place of the layer instructions (the
// export's frames, with everything drawn over them). A compositor that says
// it renders concurrently is called from several threads at once (a render
// hands it several frames through a CompositionRequestQueue); any other one
// frame at a time.
class VideoCompositor
{
public:
    virtual ~VideoCompositor() = default;
    virtual Result<QImage> renderFrame(const CompositionFrameRequest &request) = 0;
    virtual bool rendersConcurrently() const { return false; }
    // The video track whose picture alone, scaled to the render size, is the
    // whole frame at the time: nothing drawn over, beside or under it, and it
    // is not moved, turned, faded or zoomed. `sourceSizes` gives the shown
    // size of the picture each track plays then (tracks that play nothing
    // left out). None when the frame is drawn of more than that; a render
    // hands the picture of such a track to the encoder without drawing it.
    virtual std::optional<int> trackShownAloneAt(const MediaTime &time, QSize renderSize,
                                                 const QHash<int, QSize> &sourceSizes) const
    {
        Q_UNUSED(time);
        Q_UNUSED(renderSize);
        Q_UNUSED(sourceSizes);
        return std::nullopt;
    }
};

} // namespace platform
