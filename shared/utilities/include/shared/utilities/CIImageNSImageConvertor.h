#pragma once

#include <QImage>
#include <QSize>

class CIImageNSImageConvertor
{
public:
    static constexpr int kThumbnailMaxPixelSize = 250;

    // An image of exactly `size` holding the image scaled to fit (smooth,
    // aspect kept) and centred, transparent around it. Null when the image
    // is null or the size is empty.
    static QImage imageByScalingProportionallyToSize(const QImage &image, QSize size);
    // The image scaled so its longer side is at most `maxPixelSize` (never
    // enlarged), aspect kept, rounded to whole pixels. Null when the image is
    // null or the size is not positive.
    static QImage thumbnailImage(const QImage &image, int maxPixelSize = kThumbnailMaxPixelSize);
};
