#pragma once

#include "shared/movie/KLFrozenMovie.h"

#include <QImage>
#include <QList>
#include <QRegion>
#include <QSize>

#include <memory>
#include <mutex>

namespace platform {
class GraphicsContext;
}

// Draws a movie's annotations into frames through a layer of the render
// size that holds the last list it was given: the layer is drawn again only
// for another list (other annotations, or the same in another order) or
// when a refresh is forced, and laid into the current graphics context at
// every call. Blurs and the project canvas shape are not drawn into it
// (blurs draw into the frame themselves). Each drawing clears, and each
// call lays, only the part of the layer drawn on. Called from several
// rendering threads at once; one draws at a time.
class KLAnnotationRenderer
{
public:
    using Annotations = QList<const KLFrozenMovie::Annotation *>;

    KLAnnotationRenderer(std::shared_ptr<const KLFrozenMovie> movie, const QSize &size);

    // Image annotations drawn from the reduced copy in the folder
    // "Thumbnail" beside each picture's file.
    bool shouldOptimizeImageDrawing() const { return mShouldOptimizeImageDrawing; }
    void setShouldOptimizeImageDrawing(bool optimize) { mShouldOptimizeImageDrawing = optimize; }
    bool forceRefresh() const { return mForceRefresh; }
    void setForceRefresh(bool force) { mForceRefresh = force; }

    // The layer refreshed when needed and drawn into the current graphics
    // context at the crop's origin (the canvas's without a crop), so that
    // under a translation by minus that origin it covers the frame.
    void renderAnnotations(const Annotations &annotations);
    // How often the layer was drawn (tests of its reuse).
    int layerDrawCount() const;

private:
    void drawAnnotations();
    void drawInto(platform::GraphicsContext &layer);
    void layLayer(platform::GraphicsContext &context) const;

    std::shared_ptr<const KLFrozenMovie> mMovie;
    QSize mSize;
    QImage mLayer;
    QRegion mDrawnPixels; // of the layer; every other pixel is transparent
    std::optional<Annotations> mAnnotations;
    bool mShouldOptimizeImageDrawing = false;
    bool mForceRefresh = false;
    int mLayerDrawCount = 0;
    mutable std::mutex mLock;
};
