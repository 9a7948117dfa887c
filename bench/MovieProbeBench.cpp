// Movie thumbnails: opening a 60-second 1080p H.264 movie at 30 frames per
// second, and the picture of its middle (and of its start) fitted into
// 640 × 480, each from a fresh open, as a thumbnail is made. And two seconds
// of its frames one after another (as an encoding takes them), read in order
// beside one frameAt() a frame.
//
// The movie is made once (BenchMovies.h) and kept for later runs.

#include "BenchMovies.h"

#include "platform/av/MediaEngine.h"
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

constexpr int kSequenceFrames = 60;
const QSize kSequenceSize(640, 360);

std::unique_ptr<platform::MovieReader> openedReader(benchmark::State &state)
{
    auto reader = platform::MediaEngine::shared().openMovie(bench::desktopMovie1080p());
    if (!reader) {
        state.SkipWithError(qPrintable(reader.error().localizedDescription()));
        std::abort();
    }
    return std::move(reader).value();
}

void BM_MovieTwoSecondsInOrder1080p(benchmark::State &state)
{
    const auto reader = openedReader(state);
    for (auto _ : state) {
        auto frames = reader->framesFrom(MediaTime::fromSeconds(30), kSequenceSize);
        for (int i = 0; frames && i < kSequenceFrames; ++i) {
            const auto frame = (*frames)->next();
            if (!frame || frame->isNull()) {
                state.SkipWithError("the movie ended early");
                break;
            }
            benchmark::DoNotOptimize(frame->constBits());
        }
    }
}
BENCHMARK(BM_MovieTwoSecondsInOrder1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_MovieTwoSecondsFrameByFrame1080p(benchmark::State &state)
{
    const auto reader = openedReader(state);
    for (auto _ : state) {
        for (int i = 0; i < kSequenceFrames; ++i) {
            const auto frame = reader->frameAt(MediaTime(30 * 30 + i, 30), kSequenceSize);
            if (!frame) {
                state.SkipWithError(qPrintable(frame.error().localizedDescription()));
                break;
            }
            benchmark::DoNotOptimize(frame->constBits());
        }
    }
}
BENCHMARK(BM_MovieTwoSecondsFrameByFrame1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
