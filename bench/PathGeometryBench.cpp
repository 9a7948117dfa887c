#include "shared/geometry/BezierPathLength.h"

#include "platform/graphics/BezierPath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A freehand-like stroke of 1,000 elements: a move, then curves and lines in
// turn along a wave about 2,000 units long.
platform::BezierPath thousandElementStroke()
{
    platform::BezierPath path;
    path.moveTo({ 0, 0 });
    for (int i = 1; i < 1000; ++i) {
        const QPointF end(i * 2.0, 40.0 * std::sin(i * 0.05));
        if (i % 2 == 0)
            path.lineTo(end);
        else
            path.curveTo(end, path.currentPoint() + QPointF(0.7, 3.0), end - QPointF(0.7, -3.0));
    }
    return path;
}

void BM_PathLength1000Elements(benchmark::State &state)
{
    const platform::BezierPath path = thousandElementStroke();
    for (auto _ : state)
        benchmark::DoNotOptimize(geometry::length(path));
}
BENCHMARK(BM_PathLength1000Elements)->Unit(benchmark::kMicrosecond);

// Cutting at two thirds of the length: most elements are measured, then one
// curve is split by bisection.
void BM_PathTrimToLength1000Elements(benchmark::State &state)
{
    const platform::BezierPath path = thousandElementStroke();
    const qreal target = geometry::length(path) * 2.0 / 3.0;
    for (auto _ : state) {
        const platform::BezierPath trimmed = geometry::bezierPathByTrimmingToLength(path, target);
        benchmark::DoNotOptimize(trimmed.elementCount());
    }
}
BENCHMARK(BM_PathTrimToLength1000Elements)->Unit(benchmark::kMicrosecond);

// Trimming the first and last 20 units, as an arrow stroke does for its heads.
void BM_PathTrimFromBothEnds1000Elements(benchmark::State &state)
{
    const platform::BezierPath path = thousandElementStroke();
    for (auto _ : state) {
        const platform::BezierPath trimmed = geometry::bezierPathByTrimmingFromBothEnds(path, 20.0);
        benchmark::DoNotOptimize(trimmed.elementCount());
    }
}
BENCHMARK(BM_PathTrimFromBothEnds1000Elements)->Unit(benchmark::kMicrosecond);

} // namespace
