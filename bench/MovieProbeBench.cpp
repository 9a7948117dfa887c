// Movie thumbnails: opening a 60-second 1080p H.264 movie at 30 frames per
// second, and the picture of its middle (and of its start) fitted into
// 640 × 480, each from a fresh open, as a thumbnail is made.
//
// The movie is made once (BenchMovies.h) and kept for later runs.

#include "BenchMovies.h"

#include "platform/av/MovieProbe.h"

#include <benchmark/benchmark.h>

using platform::MediaTime;
using platform::MovieProbe;

namespace {

MovieProbe openedProbe(benchmark::State &state)
{
    auto probe = MovieProbe::open(bench::desktopMovie1080p());
    if (!probe) {
        state.SkipWithError(qPrintable(probe.error().localizedDescription()));
        std::abort();
    }
    return std::move(probe).value();
}

void BM_MovieProbeOpen1080p(benchmark::State &state)
{
    bench::desktopMovie1080p();
    for (auto _ : state) {
        MovieProbe probe = openedProbe(state);
        benchmark::DoNotOptimize(probe.duration());
    }
}
BENCHMARK(BM_MovieProbeOpen1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void thumbnailAt(benchmark::State &state, double fraction)
{
    bench::desktopMovie1080p();
    for (auto _ : state) {
        MovieProbe probe = openedProbe(state);
        const auto time = MediaTime::fromSeconds(probe.duration().seconds() * fraction);
        const auto thumbnail = probe.frameAt(time, QSize(640, 480));
        if (!thumbnail) {
            state.SkipWithError(qPrintable(thumbnail.error().localizedDescription()));
            break;
        }
        benchmark::DoNotOptimize(thumbnail->constBits());
    }
}

void BM_MovieThumbnail1080pMiddle(benchmark::State &state)
{
    thumbnailAt(state, 0.5);
}
BENCHMARK(BM_MovieThumbnail1080pMiddle)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_MovieThumbnail1080pStart(benchmark::State &state)
{
    thumbnailAt(state, 0.0);
}
BENCHMARK(BM_MovieThumbnail1080pStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
