#pragma once

#include "platform/graphics/BlurFilters.h"

namespace platform::filters::detail {

// The motion blur: a box of half-length `radius` along the direction `angle`
// (radians, counter-clockwise on screen), over readable pixels (see
// readablePixels()).
//
// A line at slope k (|k| ≤ 1, steeper lines swap the roles of rows and
// columns) is followed by shearing: the columns are shifted by −k·x so that
// the lines become rows, each sheared row gets a running-sum box, and the
// result is sheared back. Both shears interpolate linearly between two
// rows. The work is done in bands of columns so that the sheared copy stays
// small.
QImage lineBlur(
    const QImage &image, double radius, double angle, const BlurOptions &blur, const FilterOptions &options);

} // namespace platform::filters::detail
