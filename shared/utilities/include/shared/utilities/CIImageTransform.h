#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>

// Image operations on QImage. As in platform::filters, an image's offset()
// is where it lies, and rectangles, paths and points are in image
// coordinates with the offset included.
class CIImageTransform
{
public:
    // A bitmap of the image in ARGB32 premultiplied at offset (0, 0).
    static QImage createCGImage(const QImage &image);
    // The image clipped to the path (antialiased), at the image's own
    // position; transparent outside the path. Null for a null image.
    static QImage getImage(const QImage &image, const QPainterPath &path);
    // The image moved by the point (whole pixels, rounded).
    static QImage transformImageToLocation(const QImage &image, QPointF location);
};
