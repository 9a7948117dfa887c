/*
 * Times how long DKArrowStroke takes to turn a long wavy line into an arrow path with heads at
 * both ends. A small host object supplies the stroke's width and colour, and the line is built
 * once before the timed loop.
 */
#include "shared/geometry/BezierPathCurve.h"
#include "shared/geometry/DKArrowStroke.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Geometry.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A minimal host for the stroke: it remembers the width, always reports opaque black and ignores
// attempts to change the colour.
class Annotation : public KLStroke::Host
{
public:
    qreal strokeWidth() const override { return mWidth; }
    void setStrokeWidth(qreal width) override { mWidth = width; }
    std::optional<platform::Color> strokeColor() const override { return platform::Color { 0.0, 0.0, 0.0, 1.0 }; }
    void setStrokeColor(const std::optional<platform::Color> &) override {}

private:
    qreal mWidth = 0.0;
};

// A smooth arrow's line: 200 curves through knots along a wave.
platform::BezierPath smoothLine()
{
    QStringList knots;
    // The inclusive bound gives 201 knots for 200 curves, with x from 0 to 1000 and y within 60 of
    // zero. The angle runs to 20 radians, a little over three waves.
    for (int i = 0; i <= 200; ++i)
        knots.append(platform::geom::stringFromPoint({ i * 5.0, 60.0 * std::sin(i * 0.1) }));
    return geometry::bezierPathPassingThroughPoints(knots, {}, nullptr, 0);
}

// What a double-ended smooth arrow computes each time it is drawn or hit
// tested.
void BM_ArrowStrokeSmoothLine200Points(benchmark::State &state)
{
    auto host = std::make_shared<Annotation>();
    DKArrowStroke stroke(host);
    host->setStrokeWidth(3.0);
    stroke.setArrowHeadAtStart(1);
    stroke.setArrowHeadAtEnd(1);
    stroke.setWidth(3.0);
    const platform::BezierPath line = smoothLine();
    for (auto _ : state) {
        const std::optional<platform::BezierPath> arrow = stroke.arrowPathFromOriginalPath(line);
        benchmark::DoNotOptimize(arrow->elementCount());
    }
}
BENCHMARK(BM_ArrowStrokeSmoothLine200Points)->Unit(benchmark::kMillisecond);

} // namespace
