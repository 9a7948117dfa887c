#pragma once

#include "BoxKernel.h"

#include "platform/graphics/BlurFilters.h"

#include <vector>

namespace platform::filters::detail {

// A one-dimensional blur applied along the rows and then along the columns:
// either `passes` runs of an extended box, or, when `taps` is not empty, one
// direct convolution with those weights (an odd number, centred, summing to 1).
struct SeparableKernel
{
    BoxKernel box;
    int passes = 1;
    std::vector<float> taps;

    // How far the whole blur reaches on each side.
    int reach() const;

    // The Gaussian of standard deviation `sigma`. Three extended boxes give a
    // piecewise-quadratic kernel with the Gaussian's exact variance whose
    // response to an edge stays within one percent of the Gaussian's; below a
    // sigma of 2 the boxes are too coarse, and the sampled Gaussian itself
    // (at most 13 taps) costs as little.
    static SeparableKernel forGaussian(double sigma);
    static SeparableKernel forBox(double radius);
};

// Blurs `image` (readable pixels, see readablePixels(), or Format_Alpha8,
// which is blurred and answered as alpha alone) with `kernel`. Within
// one direction values travel between passes as 8.8 fixed point, so rounding
// does not pile up; between the row and the column passes they are rounded
// to whole levels once (half a level at most).
QImage separableBlur(
    const QImage &image, const SeparableKernel &kernel, const BlurOptions &blur, const FilterOptions &options);

} // namespace platform::filters::detail
