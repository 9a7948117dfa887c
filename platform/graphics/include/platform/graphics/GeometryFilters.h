#pragma once

#include "platform/graphics/ImageFilters.h"

#include <QRect>
#include <QTransform>

namespace platform::filters {

// The part of the image inside `rect` (in the image's coordinates, offset
// included), placed where it was: the result's offset is the top-left of the
// part. A rectangle that misses the image gives a null image.
QImage crop(const QImage &image, const QRect &rect);

enum class Interpolation {
    // The pixel under each sample point: hard edges, exact for whole-pixel
    // moves and quarter turns.
    Nearest,
    // Bilinear between the four nearest pixels.
    Linear,
};

// The image mapped through `transform`, from the image's coordinates (offset
// included) into the result's, sampling each result pixel at its centre. The
// result covers the bounding box of the transformed image, rounded outwards
// to whole pixels, and its offset is that box's top-left; outside the
// transformed image it is transparent (with Linear the outline blends into
// it). A transform that cannot be inverted or has a perspective part, or a
// result wider or taller than 65536 pixels, gives a null image.
QImage affineTransform(const QImage &image, const QTransform &transform,
                       Interpolation interpolation = Interpolation::Linear, const FilterOptions &options = {});

} // namespace platform::filters
