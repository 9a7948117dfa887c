/*
 * Runs one image filter per call by handing the image to the platform's filter functions; nothing
 * is kept between calls. A null input image is answered with a null image before any filter runs.
 * The methods that take a filter name compare it exactly, case included, and answer a null image
 * for a name they do not know, so callers have to test the result.
 */
#include "shared/utilities/CIFilterUtility.h"

#include "platform/graphics/BlurFilters.h"
#include "platform/graphics/ColorFilters.h"
#include "platform/graphics/CompositeFilters.h"
#include "platform/graphics/GeometryFilters.h"
#include "platform/graphics/PixellateFilter.h"

namespace filters = platform::filters;

QImage CIFilterUtility::compositeImage(const QImage &image, const QImage &background, const QString &filterName)
{
    if (filterName != QLatin1String("CISourceOverCompositing") || image.isNull() || background.isNull())
        return {};
    return filters::composite(image, background, filters::CompositeMode::SourceOver);
}

QImage CIFilterUtility::cropImage(const QImage &image, const QRectF &rect)
{
    if (image.isNull())
        return {};
    // The filter cuts whole pixels, so a fractional rect grows outwards: (0.5, 0.5, 2, 2) becomes
    // (0, 0, 3, 3).
    return filters::crop(image, rect.toAlignedRect());
}

QImage CIFilterUtility::imageWithConstantColor(const QColor &color, QSize size)
{
    return filters::constantColor(size, color);
}

QImage CIFilterUtility::transformImage(const QImage &image, const platform::AffineTransform &transform)
{
    if (image.isNull())
        return {};
    return filters::affineTransform(image, transform.toQTransform());
}

QImage CIFilterUtility::pixellateImage(const QImage &image, double intensity)
{
    if (image.isNull())
        return {};
    // The offset counts as the image's origin: a 20 × 20 image at offset (10, 0) is pixellated
    // around (20, 10).
    const QRectF extent(image.offset(), image.size());
    return filters::pixellate(image, intensity, extent.center());
}

QImage CIFilterUtility::blurImage(const QImage &image, double radius, const QString &filterName)
{
    if (image.isNull())
        return {};
    if (filterName == QLatin1String("CIGaussianBlur"))
        return filters::gaussianBlur(image, radius);
    if (filterName == QLatin1String("CIBoxBlur"))
        return filters::boxBlur(image, radius);
    return {};
}
