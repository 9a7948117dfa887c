#pragma once

#include <QRectF>
#include <QRegion>

namespace platform {

// The part of a device that drawing may have changed, in whole device
// pixels: it grows with every area reported to it, each grown by the reach
// of antialiased edges and kept within the device. A GraphicsContext made
// with one reports what each of its drawing operations covers, shadows
// included, so that whoever drew can later clear or copy just that part.
class DrawnArea
{
public:
    // Adds what one operation covers, in device units, on a device whose
    // drawable area is `deviceRect`.
    void add(const QRectF &covered, const QRectF &deviceRect);
    // Rectangles that do not overlap and hold every pixel reported; none
    // before any.
    const QRegion &pixels() const { return mPixels; }

private:
    QRegion mPixels;
};

} // namespace platform
