#include "shared/geometry/BezierPathClipping.h"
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

// A closed, wavy ring of 500 vertices about `centre`, like a freehand mask.
platform::BezierPath wavyPolygon(QPointF centre)
{
    platform::BezierPath path;
    for (int i = 0; i < 500; ++i) {
        const double angle = i * 2.0 * M_PI / 500.0;
        const double radius = 200.0 + 15.0 * std::sin(angle * 23.0);
        const QPointF vertex = centre + radius * QPointF(std::cos(angle), std::sin(angle));
        path.appendPoints(&vertex, 1);
    }
    path.closePath();
    return path;
}

void BM_PathUnionOfTwo500VertexPolygons(benchmark::State &state)
{
    const platform::BezierPath a = wavyPolygon({ 0, 0 });
    const platform::BezierPath b = wavyPolygon({ 150, 60 });
    for (auto _ : state) {
        const platform::BezierPath united = geometry::pathFromUnionWithPath(a, b);
        benchmark::DoNotOptimize(united.elementCount());
    }
}
BENCHMARK(BM_PathUnionOfTwo500VertexPolygons)->Unit(benchmark::kMicrosecond);

} // namespace
