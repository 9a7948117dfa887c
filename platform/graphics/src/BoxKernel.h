#pragma once

#include <QtGlobal>

namespace platform::filters::detail {

// An extended box: weight 1 on the taps −l … l and `fraction` (0 ≤ fraction < 1)
// on the taps −(l + 1) and l + 1, normalised to a sum of 1. Its width
// 2l + 1 + 2·fraction varies continuously, so blurs change smoothly with their
// radius. Filtering with it costs the same at every width: a running sum.
struct BoxKernel
{
    int halfWidth = 0;
    float fraction = 0.0f;

    // How far the kernel reaches on each side.
    int reach() const { return fraction > 0.0f ? halfWidth + 1 : halfWidth; }

    // The box of width 2·radius + 1.
    static BoxKernel forRadius(double radius);
    // One of `passes` equal boxes whose repeated application has the variance
    // sigma² of a Gaussian (extended box filtering after Gwosdek et al.).
    static BoxKernel forGaussian(double sigma, int passes);
};

// Filters `count` rows of `lanes` 16-bit values with `kernel`, down the rows
// (each lane on its own). `in` holds count + 2·kernel.reach() rows: output row
// r is centred on input row r + reach. `sums` is scratch space of `lanes`
// values. The blurs lay out the four channels of 16 lines side by side (16
// rows for a horizontal pass, 16 columns for a vertical one), so one step of
// the pass is a loop over 64 independent lanes.
void boxPass(const quint16 *in, quint16 *out, int count, int lanes, const BoxKernel &kernel, qint32 *sums);

} // namespace platform::filters::detail
