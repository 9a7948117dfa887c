#include "platform/graphics/DrawnArea.h"

#include "platform/graphics/Geometry.h"

namespace platform {

void DrawnArea::add(const QRectF &covered, const QRectF &deviceRect)
{
    // Antialiasing and smooth resampling reach into the pixels around the
    // measured area.
    constexpr qreal kEdgeReach = 2.0;
    // Past this many rectangles the area is kept as their bounding box, so
    // that many small drawings cost no more than one large one.
    constexpr int kMostRects = 32;
    const QRectF grown = geom::standardized(covered).adjusted(-kEdgeReach, -kEdgeReach, kEdgeReach, kEdgeReach);
    const QRectF shown = geom::intersection(grown, deviceRect);
    if (geom::isEmpty(shown))
        return;
    mPixels += shown.toAlignedRect();
    if (mPixels.rectCount() > kMostRects)
        mPixels = mPixels.boundingRect();
}

} // namespace platform
