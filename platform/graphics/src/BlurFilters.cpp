/*
 * Screens the arguments of each blur, converts the pixels and chooses a kernel, then leaves the
 * filtering to separableBlur() or lineBlur(). Gaussian and box blurs share the separable path and
 * differ only in their kernel. An image that needs no blur is still converted, so callers get the
 * same kind of result on both routes.
 */
#include "platform/graphics/BlurFilters.h"

#include "FilterSupport.h"
#include "LineBlur.h"
#include "SeparableBlur.h"

#include <cmath>

namespace platform::filters {

namespace {

// Written as !(radius > 0.0) because comparisons with NaN are false, so NaN is caught along with
// zero and negative radii.
bool leavesImageAlone(const QImage &image, double radius)
{
    return image.isNull() || !(radius > 0.0) || !std::isfinite(radius);
}

} // namespace

QImage gaussianBlur(const QImage &image, double radius, const BlurOptions &blur, const FilterOptions &options)
{
    if (leavesImageAlone(image, radius))
        return toFilterFormat(image);
    return detail::separableBlur(
        detail::readablePixels(image), detail::SeparableKernel::forGaussian(radius), blur, options);
}

QImage gaussianBlurAlpha(const QImage &image, double radius, const BlurOptions &blur, const FilterOptions &options)
{
    // Converted before the early return, so the result is Alpha8 whether or not a blur takes
    // place.
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    if (leavesImageAlone(alpha, radius))
        return alpha;
    return detail::separableBlur(alpha, detail::SeparableKernel::forGaussian(radius), blur, options);
}

// Repeats the radius test of the blur and builds the same kernel, so the reach is 0 for a radius
// that leaves the image alone.
int gaussianBlurReach(double radius)
{
    if (!(radius > 0.0) || !std::isfinite(radius))
        return 0;
    return detail::SeparableKernel::forGaussian(radius).reach();
}

QImage boxBlur(const QImage &image, double radius, const BlurOptions &blur, const FilterOptions &options)
{
    if (leavesImageAlone(image, radius))
        return toFilterFormat(image);
    return detail::separableBlur(detail::readablePixels(image), detail::SeparableKernel::forBox(radius), blur, options);
}

QImage motionBlur(
    const QImage &image, double radius, double angle, const BlurOptions &blur, const FilterOptions &options)
{
    if (leavesImageAlone(image, radius) || !std::isfinite(angle))
        return toFilterFormat(image);
    return detail::lineBlur(detail::readablePixels(image), radius, angle, blur, options);
}

} // namespace platform::filters
