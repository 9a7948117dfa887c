#pragma once

#include "platform/av/MediaTimeRange.h"
#include "platform/av/VideoCompositor.h"
#include "platform/av/VideoFrame.h"
#include "platform/foundation/Error.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSize>
#include <QTransform>

#include <memory>

namespace platform {

class Composition;

// How one video track is drawn within an instruction: its transform (of the
// track's upright pictures, in picture coordinates: origin top left, y
// down, into the render area) and its opacity, each a list of ramps. Before
// the first ramp of a kind the identity (or full opacity) holds; within a
// ramp the values go evenly (component by component for a transform) from
// one to the other; after it its end value, until the next one.
class LayerInstruction
{
public:
    struct TransformRamp
    {
        MediaTimeRange range;
        QTransform from;
        QTransform to;
    };
    struct OpacityRamp
    {
        MediaTimeRange range;
        float from = 1.0f;
        float to = 1.0f;
    };

    explicit LayerInstruction(int trackId) : mTrackId(trackId) {}

    int trackId() const { return mTrackId; }
    void setTransform(const QTransform &transform, const MediaTime &at) { setTransformRamp(transform, transform, { at, MediaTime(0) }); }
    void setTransformRamp(const QTransform &from, const QTransform &to, const MediaTimeRange &range);
    void setOpacity(float opacity, const MediaTime &at) { setOpacityRamp(opacity, opacity, { at, MediaTime(0) }); }
    void setOpacityRamp(float from, float to, const MediaTimeRange &range);
    const QList<TransformRamp> &transformRamps() const { return mTransformRamps; }
    const QList<OpacityRamp> &opacityRamps() const { return mOpacityRamps; }

    QTransform transformAt(const MediaTime &time) const;
    float opacityAt(const MediaTime &time) const;

private:
    int mTrackId;
    QList<TransformRamp> mTransformRamps; // by start, of equal starts in the order set
    QList<OpacityRamp> mOpacityRamps;
};

// What is drawn over a range of the composition: its layers, the first on top.
struct VideoCompositionInstruction
{
    MediaTimeRange timeRange;
    QList<LayerInstruction> layerInstructions;
    QColor backgroundColor = Qt::black;
};

// How the video tracks of a composition become pictures: the size they are
// drawn at, how long one output frame lasts, and the instructions that say
// what is drawn when (or a compositor of our own that draws everything).
struct VideoComposition
{
    QSize renderSize;
    MediaTime frameDuration;
    QList<VideoCompositionInstruction> instructions;
    std::shared_ptr<VideoCompositor> customCompositor;

    // Of the composition: its natural size, the frame of its fastest video
    // track (1/30 s without one) and one instruction over its whole length
    // that draws every video track, the first on top, untransformed.
    static VideoComposition fromProperties(const Composition &composition);

    // The instruction covering the time; null where none does.
    const VideoCompositionInstruction *instructionAt(const MediaTime &time) const;
    // The null error when the instructions follow one another from zero to
    // the duration without overlapping or leaving gaps, and every layer
    // names a video track of the composition; else what is wrong.
    Error validate(const Composition &composition) const;
};

} // namespace platform
