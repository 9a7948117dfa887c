#pragma once

#include "shared/movierender/KLCustomCompositionInstruction.h"

#include "shared/annotations/KLBlur.h"
#include "shared/movie/KLFrozenMovie.h"

#include "platform/av/VideoCompositor.h"

#include <QHash>
#include <QImage>
#include <QList>

#include <memory>
#include <mutex>

class KLAnnotationRenderer;
class KLInstructionTrack;

namespace platform {
class GraphicsContext;
}

// Draws every frame of a movie's export: each clip's source frame placed on
// the canvas (join method, crop, bounds, rotation), moved, faded, wiped or
// zoomed by the render tracks active then, a later clip over an earlier
// one; then the annotations of the time, once, at their places on the
// canvas, blurs blurring the frame drawn so far. An annotation fades with a
// cross-dissolving clip only when it lies within that clip's time.
//
// Frames are drawn on several threads at once, each into a picture of its
// own (32-bit, BGRA in memory, no alpha); everything read comes from the
// instruction's frozen copy of the movie.
class KLCustomVideoCompositor : public platform::VideoCompositor
{
public:
    explicit KLCustomVideoCompositor(std::shared_ptr<const KLCustomCompositionInstruction> instruction);
    ~KLCustomVideoCompositor() override;

    platform::Result<QImage> renderFrame(const platform::CompositionFrameRequest &request) override;
    bool rendersConcurrently() const override { return true; }
    // A clip's picture alone: one clip plays, unturned, placed over exactly
    // the whole frame, with no transition, zoom or annotation at the time.
    std::optional<int> trackShownAloneAt(const platform::MediaTime &time, QSize renderSize,
                                         const QHash<int, QSize> &sourceSizes) const override;

private:
    struct Group;
    // The opacity of the clips that cross-dissolve at the time, by clip index.
    using Fades = QHash<qsizetype, qreal>;

    QList<Group> groupsAt(const platform::MediaTime &time) const;
    void drawGroup(platform::GraphicsContext &context, const Group &group, const platform::CompositionFrameRequest &request,
                   Fades &fades) const;
    QRectF placeClip(platform::GraphicsContext &context, qint32 trackId, const QRectF &source) const;
    QRectF placedRect(const KLFrozenMovie::Clip &clip, const QRectF &source) const;
    bool coversFrameUntouched(const Group &group, QSize source, QSize renderSize) const;
    bool coveredByOpaquePicture(const QList<Group> &groups, const platform::CompositionFrameRequest &request,
                                QSize size) const;
    void drawAnnotations(platform::GraphicsContext &context, const QImage &frame, double time, const Fades &fades);
    qreal fadeOf(const KLFrozenMovie::Annotation &annotation, const Fades &fades) const;
    KLAnnotationRenderer &renderer(const QSize &size);

    std::shared_ptr<const KLCustomCompositionInstruction> mInstruction;
    // Taken on the thread that made the compositor: drawing reads only these.
    QHash<const KLFrozenMovie::Annotation *, KLBlur::Snapshot> mBlurs;
    std::unique_ptr<KLAnnotationRenderer> mRenderer;
    std::once_flag mRendererMade;
};
