#pragma once

#include "platform/graphics/ImageFilters.h"

#include <QColor>

#include <array>

namespace platform::filters {

// An image of `size` filled with `color` (its alpha included).
QImage constantColor(QSize size, const QColor &color);

// A colour matrix on unpremultiplied components in 0 … 1: each output
// component is the dot product of its row with (red, green, blue, alpha) plus
// its bias, clamped to 0 … 1. The default is the identity.
struct ColorMatrix
{
    std::array<float, 4> red { 1, 0, 0, 0 };
    std::array<float, 4> green { 0, 1, 0, 0 };
    std::array<float, 4> blue { 0, 0, 1, 0 };
    std::array<float, 4> alpha { 0, 0, 0, 1 };
    std::array<float, 4> bias { 0, 0, 0, 0 };

    // Replaces the colour by `tint`, keeping the pixel's luminance (Rec. 709)
    // as the tint's brightness: a monochrome picture in shades of the tint.
    // Alpha is kept.
    static ColorMatrix tint(const QColor &tint);
};

QImage colorMatrix(const QImage &image, const ColorMatrix &matrix, const FilterOptions &options = {});

} // namespace platform::filters
