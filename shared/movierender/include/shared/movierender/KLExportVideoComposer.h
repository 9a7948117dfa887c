#pragma once

#include "platform/av/VideoComposition.h"

class KLMovieTimeManager;

namespace platform {
class Composition;
}

// The video composition of a movie's export (and of the library's quick
// preview): drawn at the crop's size (the canvas's without a crop) by a
// KLCustomVideoCompositor from one instruction over the whole composition.
// Main thread, with the time manager whose export composition it is given.
class KLExportVideoComposer
{
public:
    explicit KLExportVideoComposer(const KLMovieTimeManager &timeline) : mTimeline(timeline) {}

    // Image annotations drawn from their reduced copies (the quick preview).
    bool shouldOptimizeImageDrawing() const { return mShouldOptimizeImageDrawing; }
    void setShouldOptimizeImageDrawing(bool optimize) { mShouldOptimizeImageDrawing = optimize; }

    platform::VideoComposition composeWithAsset(const platform::Composition &composition) const;
    // The size frames are drawn at, in pixels of one canvas point.
    QSize renderSize() const;

private:
    const KLMovieTimeManager &mTimeline;
    bool mShouldOptimizeImageDrawing = false;
};
