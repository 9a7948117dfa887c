/*
 * Times flattening and hit testing on a closed path of 10,000 curves. Both benchmarks build the
 * path before their timed loop, so building it is not measured.
 */
#include "platform/graphics/BezierPath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kCurveCount = 10000;

// A closed, wavy ring of radius about 500 made of kCurveCount curves.
platform::BezierPath wavyRing()
{
    platform::BezierPath path;
    const auto pointAt
        = [](double angle, double radius) { return QPointF(radius * std::cos(angle), radius * std::sin(angle)); };
    const double step = 2 * M_PI / kCurveCount;
    path.moveTo(pointAt(0, 500));
    for (int i = 0; i < kCurveCount; ++i) {
        const double a = i * step;
        // The end points lie on radius 500 and the two control points on either side of it: 520
        // then 480 for even i, 480 then 520 for odd. A step is about 0.00063 radians, so a curve
        // spans some 0.31 units.
        const double wobble = (i % 2 == 0) ? 20 : -20;
        path.curveTo(
            pointAt(a + step, 500), pointAt(a + step / 3, 500 + wobble), pointAt(a + 2 * step / 3, 500 - wobble));
    }
    path.closePath();
    return path;
}

void BM_BezierPathFlatten10kCurves(benchmark::State &state)
{
    const platform::BezierPath path = wavyRing();
    int lines = 0;
    for (auto _ : state) {
        const platform::BezierPath flat = path.bezierPathByFlatteningPath();
        lines = flat.elementCount();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["elements"] = lines;
}
BENCHMARK(BM_BezierPathFlatten10kCurves)->Unit(benchmark::kMicrosecond);

void BM_BezierPathContainsPoint10kCurves(benchmark::State &state)
{
    const platform::BezierPath path = wavyRing();
    // Inside, outside, and right next to the curves (where they are split).
    const QPointF points[] = { { 0, 0 }, { 800, 0 }, { 0, 499.9 }, { 353.6, 353.6 } };
    // The index goes round the four points, so the reported time is about their mean. The last
    // lies at radius 353.6 × √2 ≈ 500.07.
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.containsPoint(points[i++ % 4]));
    }
}
BENCHMARK(BM_BezierPathContainsPoint10kCurves)->Unit(benchmark::kMicrosecond);

} // namespace
