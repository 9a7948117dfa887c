// Image filters on a full-screen frame (2880 × 1800). The second argument is
// the thread limit (0: every core). Wall-clock times, since the work is spread
// over threads.

#include "platform/graphics/BlurFilters.h"
#include "platform/graphics/CompositeFilters.h"
#include "platform/graphics/GeometryFilters.h"
#include "platform/graphics/PixellateFilter.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <random>

using namespace platform::filters;

namespace {

// Runs each filter over one shared frame of random opaque pixels, which is built on first use and
// only read afterwards. Every benchmark takes two arguments: the first is the filter's own setting
// where it has one, and the second goes through threads() into the filter's options. Results pass
// to DoNotOptimize so that the compiler cannot drop the work.
const QImage &screenFrame()
{
    static const QImage frame = [] {
        QImage image(2880, 1800, QImage::Format_ARGB32_Premultiplied);
        std::mt19937 random(1);
        for (int y = 0; y < image.height(); ++y) {
            // Full alpha keeps each random colour valid in the premultiplied format, where no
            // channel may exceed alpha.
            auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = 0xff000000u | (random() & 0x00ffffffu);
        }
        return image;
    }();
    return frame;
}

FilterOptions threads(const benchmark::State &state)
{
    // Reads the second argument, so a benchmark registered with only one would fail here.
    return { int(state.range(1)) };
}

void BM_GaussianBlur(benchmark::State &state)
{
    const QImage &frame = screenFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(gaussianBlur(frame, double(state.range(0)), {}, threads(state)));
}
// ArgsProduct runs every pairing: three radii by two thread limits make six runs.
BENCHMARK(BM_GaussianBlur)->ArgsProduct({ { 5, 20, 60 }, { 0, 2 } })->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoxBlur(benchmark::State &state)
{
    const QImage &frame = screenFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(boxBlur(frame, double(state.range(0)), {}, threads(state)));
}
BENCHMARK(BM_BoxBlur)->ArgsProduct({ { 10, 100 }, { 0, 2 } })->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MotionBlur(benchmark::State &state)
{
    const QImage &frame = screenFrame();
    // Degrees to radians: 30 becomes about 0.524.
    const double angle = double(state.range(0)) * 3.14159265358979 / 180;
    for (auto _ : state)
        benchmark::DoNotOptimize(motionBlur(frame, 20, angle, {}, threads(state)));
}
BENCHMARK(BM_MotionBlur)->ArgsProduct({ { 0, 30 }, { 0, 2 } })->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pixellate(benchmark::State &state)
{
    const QImage &frame = screenFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(pixellate(frame, double(state.range(0)), { 150, 1650 }, threads(state)));
}
BENCHMARK(BM_Pixellate)->ArgsProduct({ { 20 }, { 0, 2 } })->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SourceOver(benchmark::State &state)
{
    const QImage &frame = screenFrame();
    QImage overlay(frame.size(), QImage::Format_ARGB32_Premultiplied);
    // The fill is stored premultiplied, so red 255 at alpha 100 becomes red 100. Being
    // translucent, it makes each result pixel depend on both images.
    overlay.fill(QColor(255, 0, 0, 100));
    for (auto _ : state)
        benchmark::DoNotOptimize(composite(overlay, frame, CompositeMode::SourceOver, threads(state)));
}
// The first argument is a placeholder that keeps the thread limit in second place.
BENCHMARK(BM_SourceOver)->ArgsProduct({ { 0 }, { 0, 2 } })->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AffineTransform(benchmark::State &state)
{
    const QImage &frame = screenFrame();
    // The factor is 2/9 on both axes, taking 2880 × 1800 to 640 × 400.
    const QTransform scaleDown = QTransform::fromScale(640.0 / 2880, 640.0 / 2880);
    for (auto _ : state)
        benchmark::DoNotOptimize(affineTransform(frame, scaleDown, Interpolation::Linear, threads(state)));
}
BENCHMARK(BM_AffineTransform)->ArgsProduct({ { 0 }, { 0, 2 } })->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
