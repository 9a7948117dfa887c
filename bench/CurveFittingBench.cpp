#include "shared/geometry/BezierPathCurve.h"

#include "platform/graphics/BezierPath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// A freehand stroke of 2,000 pointer samples: a wandering loop about 2 units
// apart, each sample shaken by up to half a unit, as a hand draws it.
platform::BezierPath freehandStroke()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<qreal> shake(-0.5, 0.5);
    platform::BezierPath path;
    for (int i = 0; i < 2000; ++i) {
        const qreal t = i * 0.004;
        const QPointF p(400.0 * std::sin(t) + 60.0 * std::sin(7.0 * t) + shake(random),
                        300.0 * std::cos(1.3 * t) + 40.0 * std::cos(5.0 * t) + shake(random));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

// What the marker and brush annotations do when the pointer is released.
void BM_CurveFitFreehandStroke2000Points(benchmark::State &state)
{
    const platform::BezierPath stroke = freehandStroke();
    for (auto _ : state) {
        const platform::BezierPath fitted = curveFitPath(stroke, 1.0);
        benchmark::DoNotOptimize(fitted.elementCount());
    }
}
BENCHMARK(BM_CurveFitFreehandStroke2000Points)->Unit(benchmark::kMillisecond);

} // namespace
