#include "BoxKernel.h"

#include <algorithm>
#include <cmath>

namespace platform::filters::detail {

namespace {

// Beyond this a box outgrows any image we handle; it also keeps the running
// sums of 16-bit values inside 32 bits.
constexpr int kMaxHalfWidth = 8192;

// Inlined into boxPass, so that its clones for wider vector units cover it.
template<bool Fractional, int FixedLanes>
[[gnu::always_inline]] inline void boxPassLanes(const quint16 *__restrict in, quint16 *__restrict out, int count,
                                                int runtimeLanes, const BoxKernel &kernel, qint32 *__restrict sums)
{
    const int lanes = FixedLanes > 0 ? FixedLanes : runtimeLanes;
    const int l = kernel.halfWidth;
    const int reach = kernel.reach();
    const float centreWeight = 1.0f / float(2 * l + 1 + 2 * kernel.fraction);
    const float edgeWeight = kernel.fraction * centreWeight;

    std::fill(sums, sums + lanes, 0);
    for (int row = reach - l; row <= reach + l; ++row) {
        const quint16 *values = in + qsizetype(row) * lanes;
        for (int lane = 0; lane < lanes; ++lane)
            sums[lane] += values[lane];
    }
    for (int r = 0; r < count; ++r) {
        if (r > 0) {
            const quint16 *entering = in + qsizetype(r + reach + l) * lanes;
            const quint16 *leaving = in + qsizetype(r + reach - l - 1) * lanes;
            for (int lane = 0; lane < lanes; ++lane)
                sums[lane] += qint32(entering[lane]) - qint32(leaving[lane]);
        }
        quint16 *target = out + qsizetype(r) * lanes;
        if constexpr (Fractional) {
            const quint16 *before = in + qsizetype(r) * lanes;
            const quint16 *after = in + qsizetype(r + 2 * reach) * lanes;
            for (int lane = 0; lane < lanes; ++lane) {
                const float value
                    = float(sums[lane]) * centreWeight + float(qint32(before[lane]) + qint32(after[lane])) * edgeWeight;
                target[lane] = quint16(value + 0.5f);
            }
        } else {
            for (int lane = 0; lane < lanes; ++lane)
                target[lane] = quint16(float(sums[lane]) * centreWeight + 0.5f);
        }
    }
}

} // namespace

BoxKernel BoxKernel::forRadius(double radius)
{
    radius = std::clamp(radius, 0.0, double(kMaxHalfWidth));
    const int whole = int(std::floor(radius));
    return { whole, float(radius - whole) };
}

BoxKernel BoxKernel::forGaussian(double sigma, int passes)
{
    // A box of half-width l has the variance l(l + 1)/3; take the widest plain
    // box that does not exceed the variance each pass must contribute and make
    // up the rest with the fractional end taps.
    const double variance = std::max(0.0, sigma * sigma / passes);
    int l = int(std::floor(std::sqrt(3.0 * variance + 0.25) - 0.5));
    l = std::clamp(l, 0, kMaxHalfWidth - 1);
    while (l > 0 && l * (l + 1) > 3.0 * variance)
        --l;
    while (l < kMaxHalfWidth - 1 && (l + 1) * (l + 2) <= 3.0 * variance)
        ++l;
    const double fraction = (2 * l + 1) * (variance - l * (l + 1) / 3.0) / (2.0 * ((l + 1.0) * (l + 1.0) - variance));
    return { l, float(std::clamp(fraction, 0.0, 0.999999)) };
}

// The hot loop of every blur: built for AVX2 as well as for the baseline, the
// processor's choice made once when the program loads.
[[gnu::target_clones("avx2", "default")]] void boxPass(
    const quint16 *in, quint16 *out, int count, int lanes, const BoxKernel &kernel, qint32 *sums)
{
    // The blurs filter 16 lines of four channels at once; a fixed lane count
    // lets that common case run without remainder loops.
    constexpr int kBlockLanes = 64;
    const bool fractional = kernel.fraction > 0.0f;
    if (lanes == kBlockLanes) {
        if (fractional)
            boxPassLanes<true, kBlockLanes>(in, out, count, lanes, kernel, sums);
        else
            boxPassLanes<false, kBlockLanes>(in, out, count, lanes, kernel, sums);
    } else if (fractional) {
        boxPassLanes<true, 0>(in, out, count, lanes, kernel, sums);
    } else {
        boxPassLanes<false, 0>(in, out, count, lanes, kernel, sums);
    }
}

} // namespace platform::filters::detail
