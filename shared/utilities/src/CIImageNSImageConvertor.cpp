/*
 * Scales images in two ways: onto a transparent canvas of exactly the requested size, or down to a
 * longest side with no canvas around it. Both answer a null image when the image or the requested
 * size is empty.
 */
#include "shared/utilities/CIImageNSImageConvertor.h"

#include "platform/graphics/ImageFilters.h"
#include "shared/utilities/KLUtilities.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QImage CIImageNSImageConvertor::imageByScalingProportionallyToSize(const QImage &image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    QImage result(size, platform::filters::kFilterFormat);
    if (result.isNull())
        return {};
    result.fill(Qt::transparent);
    const QSizeF drawn = scaleSize(QSizeF(image.size()), QSizeF(size));
    // A very flat image may round to nothing: 1000 × 1 into 100 × 100 gives 100 × 0.1. One pixel
    // is kept, because scaling to a zero side yields a null image.
    const QSize pixels(std::max(1, qRound(drawn.width())), std::max(1, qRound(drawn.height())));
    const QImage scaled
        = pixels == image.size() ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&result);
    painter.drawImage(QPoint((size.width() - pixels.width()) / 2, (size.height() - pixels.height()) / 2), scaled);
    return result;
}

QImage CIImageNSImageConvertor::thumbnailImage(const QImage &image, int maxPixelSize)
{
    if (image.isNull() || maxPixelSize <= 0)
        return {};
    const int longer = std::max(image.width(), image.height());
    // Small images are converted but not enlarged.
    if (longer <= maxPixelSize)
        return platform::filters::toFilterFormat(image);
    const QSizeF size = scaledSize(image.width(), image.height(), maxPixelSize);
    const QSize pixels(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())));
    return platform::filters::toFilterFormat(image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
