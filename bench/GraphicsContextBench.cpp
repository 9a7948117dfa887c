// Drawing through GraphicsContext into a full-screen bitmap (2880 × 1800):
// a path of 10,000 curve elements stroked and filled, and the offscreen work
// behind shadows and transparency layers.

#include "platform/graphics/BitmapContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::BitmapContext;
using platform::BitmapFormat;

namespace {

constexpr QSize kScreen(2880, 1800);

// Each benchmark takes a new bitmap, so a shadow, alpha or antialiasing setting made in one does
// not reach the next.
std::unique_ptr<BitmapContext> screenBitmap()
{
    return BitmapContext::create(kScreen, BitmapFormat::PremultipliedARGB32);
}

// A closed scribble of 10,000 curves spiralling over the whole bitmap, so the
// fill has many crossings.
const BezierPath &curvePath()
{
    // Built on the first call and shared from then on; callers that need a variant must copy it.
    static const BezierPath path = [] {
        constexpr int kCurves = 10000;
        const auto pointAt = [](double t) {
            // The sine term runs from 0 to 1, so the radius stays within 200 to 850. That keeps x
            // within 165 to 2715 and y within 50 to 1750, inside the bitmap.
            const double radius = 200 + 650 * (0.5 + 0.5 * std::sin(t * 7.0));
            return QPointF(1440 + 1.5 * radius * std::cos(t * 37.0),
                           900 + radius * std::sin(t * 37.0));
        };
        BezierPath scribble;
        scribble.moveTo(pointAt(0));
        const double step = 2 * std::numbers::pi / kCurves;
        // The loop stops one step short of the full turn, where the scribble would be back at its
        // start, and closePath joins the two ends.
        for (int i = 1; i < kCurves; ++i) {
            const double t = i * step;
            // The end point comes first, unlike in QPainterPath::cubicTo, then the control points,
            // one third and two thirds of the way through the step.
            scribble.curveTo(pointAt(t), pointAt(t - step * 2 / 3), pointAt(t - step / 3));
        }
        scribble.closePath();
        scribble.setLineWidth(2.0);
        return scribble;
    }();
    return path;
}

void BM_StrokeCurvePath(benchmark::State &state)
{
    auto bitmap = screenBitmap();
    bitmap->setShouldAntialias(state.range(0) != 0);
    // This call also builds the shared path if no benchmark has done so yet.
    bitmap->strokePath(curvePath()); // warm-up, outside the timing
    for (auto _ : state)
        bitmap->strokePath(curvePath());
}
BENCHMARK(BM_StrokeCurvePath)->ArgName("antialias")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FillCurvePath(benchmark::State &state)
{
    auto bitmap = screenBitmap();
    bitmap->setShouldAntialias(state.range(0) != 0);
    bitmap->fillPath(curvePath()); // warm-up, outside the timing
    for (auto _ : state)
        bitmap->fillPath(curvePath());
}
BENCHMARK(BM_FillCurvePath)->ArgName("antialias")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DashedStrokeCurvePath(benchmark::State &state)
{
    auto bitmap = screenBitmap();
    // A copy, so that the dashes do not carry over to the other benchmarks' path.
    BezierPath dashed = curvePath();
    dashed.setLineDash({ 8, 4 }, 0);
    for (auto _ : state)
        bitmap->strokePath(dashed);
}
BENCHMARK(BM_DashedStrokeCurvePath)->Unit(benchmark::kMillisecond);

// A shape of 600 × 400 points with a blurred shadow (argument: blur radius).
void BM_FillWithShadow(benchmark::State &state)
{
    auto bitmap = screenBitmap();
    // Set once before the loop, so every fill below casts the shadow.
    bitmap->setShadow({ QSizeF(8, -8), double(state.range(0)), QColor(0, 0, 0, 128) });
    const BezierPath shape = BezierPath::withRoundedRect(QRectF(800, 600, 600, 400), 30, 30);
    for (auto _ : state)
        bitmap->fillPath(shape);
}
BENCHMARK(BM_FillWithShadow)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_TransparencyLayer(benchmark::State &state)
{
    auto bitmap = screenBitmap();
    bitmap->setAlpha(0.5);
    const QRectF area(400, 300, 1200, 800);
    for (auto _ : state) {
        // Saving and restoring in each pass drops the clip again, so clips do not pile up. The
        // alpha was set before the save and therefore outlasts the restore. The layer must end
        // before the restore, to keep the pairs nested.
        bitmap->saveGraphicsState();
        bitmap->clipToRect(area);
        bitmap->beginTransparencyLayer();
        bitmap->fillRect(area);
        bitmap->endTransparencyLayer();
        bitmap->restoreGraphicsState();
    }
}
BENCHMARK(BM_TransparencyLayer)->Unit(benchmark::kMillisecond);

} // namespace
