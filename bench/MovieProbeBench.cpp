// Movie thumbnails: opening a 60-second 1080p H.264 movie at 30 frames per
// second, and the picture of its middle (and of its start) fitted into
// 640 × 480, each from a fresh open, as a thumbnail is made.
//
// The movie is made once, by libx264 at its "veryfast" preset with its own
// key-frame spacing (every 250 frames, and at scene cuts): a desktop with
// windows of text-like lines, a window moving across it and a line being
// typed into, so every frame differs from the one before. It is kept in the
// build folder (bench-cache/) for later runs.

#include "platform/av/MovieProbe.h"
#include "testsupport/MovieClip.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

using platform::MediaTime;
using platform::MovieProbe;

namespace {

constexpr int kRate = 30;
constexpr int kSeconds = 60;
const QSize kSize(1920, 1080);

QImage desktop()
{
    QImage image(kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kSize.width(), kSize.height());
    gradient.setColorAt(0, QColor(30, 60, 120));
    gradient.setColorAt(1, QColor(160, 90, 40));
    painter.fillRect(image.rect(), gradient);
    for (const QRect window : { QRect(80, 60, 900, 700), QRect(1040, 120, 800, 820) }) {
        painter.fillRect(window, QColor(245, 245, 245));
        painter.fillRect(window.x(), window.y(), window.width(), 28, QColor(210, 210, 215));
        for (int y = window.y() + 44; y < window.bottom() - 16; y += 18)
            painter.fillRect(window.x() + 16, y, (y * 37) % (window.width() - 200) + 120, 8, QColor(60, 60, 70));
    }
    return image;
}

void paintFrame(const QImage &background, QImage &picture, int index)
{
    picture = background;
    QPainter painter(&picture);
    const QRect moving(100 + index * 2 % 1400, 300 + index % 400, 420, 300);
    painter.fillRect(moving, QColor(250, 250, 240));
    painter.fillRect(moving.x(), moving.y(), moving.width(), 24, QColor(90, 120, 200));
    const int typed = index % 120;
    for (int i = 0; i < typed; ++i)
        painter.fillRect(moving.x() + 12 + i % 60 * 6, moving.y() + 40 + i / 60 * 18, 5, 9, QColor(30, 30, 30));
}

QString benchMovie()
{
    static const QString path = [] {
        // Kept in the build tree beside the benchmark program, for the next runs.
        const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath()
            + QStringLiteral("/../bench-cache");
        QDir().mkpath(folder);
        const QString movie = folder + QStringLiteral("/desktop-1080p-60s.mp4");
        if (QFile::exists(movie))
            return movie;
        std::fprintf(stderr, "Making %s once (about a minute)\n", qPrintable(movie));
        const QImage background = desktop();
        testsupport::MovieClip clip;
        clip.size = kSize;
        clip.framesPerSecond = kRate;
        clip.frameCount = kRate * kSeconds;
        clip.preset = QStringLiteral("veryfast");
        clip.paint = [&background](QImage &picture, int index) { paintFrame(background, picture, index); };
        const QString partial = movie + QStringLiteral(".partial.mp4");
        if (const QString error = testsupport::writeMovieClip(partial, clip); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::abort();
        }
        QFile::rename(partial, movie);
        return movie;
    }();
    return path;
}

MovieProbe openedProbe(benchmark::State &state)
{
    auto probe = MovieProbe::open(benchMovie());
    if (!probe) {
        state.SkipWithError(qPrintable(probe.error().localizedDescription()));
        std::abort();
    }
    return std::move(probe).value();
}

void BM_MovieProbeOpen1080p(benchmark::State &state)
{
    benchMovie();
    for (auto _ : state) {
        MovieProbe probe = openedProbe(state);
        benchmark::DoNotOptimize(probe.duration());
    }
}
BENCHMARK(BM_MovieProbeOpen1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void thumbnailAt(benchmark::State &state, double fraction)
{
    benchMovie();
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
