// PNG encoding and decoding of a screenshot-like frame (2560 × 1440: flat
// window areas, lines of text and a noisy photo), beside libpng writing the
// same pixels at the same zlib level with its default filters, and Qt's
// decoder reading either file. Counters: "bytes" is the encoded size. The
// encoders' CPU time is that of every thread of the process, so it shows the
// work done beside the time it took.

#include "BenchApplication.h"
#include "BenchPng.h"

#include "platform/graphics/ImageIO.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QTemporaryDir>

#include <random>
#include <vector>

using platform::ImageFileFormat;
using platform::ImageIO;

namespace {

const QImage &desktopFrame()
{
    static const QImage frame = [] {
        bench::ensureGuiApplication();
        QImage image(2560, 1440, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(236, 236, 236));
        QPainter painter(&image);
        // Windows: title bars, side bars, content areas.
        painter.fillRect(100, 70, 1340, 880, Qt::white);
        painter.fillRect(100, 70, 1340, 50, QColor(220, 220, 224));
        painter.fillRect(100, 120, 290, 830, QColor(244, 245, 247));
        painter.fillRect(1510, 160, 940, 1200, QColor(40, 42, 54));
        // Lines of text in both windows.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(24);
        painter.setFont(font);
        const QString line = QStringLiteral(
            "The quick brown fox jumps over the lazy dog; 0123456789 (){}[] — screenshot text");
        for (int y = 160; y < 940; y += 32) {
            painter.setPen(QColor(30, 30, 30));
            painter.drawText(420, y, line.left(36 + (y / 32) % 36));
            painter.setPen(QColor(200, 210, 230));
            painter.drawText(1540, y + 50, line.left(26 + (y / 18) % 44));
        }
        painter.end();
        // A photo: smooth colour with sensor noise.
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 10.0);
        for (int y = 1000; y < 1400; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 140; x < 1390; ++x) {
                const auto channel = [&](double base) {
                    return std::clamp(int(base + noise(random)), 0, 255);
                };
                row[x] = qRgb(channel(90 + 0.08 * x), channel(140 + 0.1 * (y - 1000)),
                              channel(200 - 0.05 * x));
            }
        }
        return image;
    }();
    return frame;
}

void BM_PngEncodeScreenshot(benchmark::State &state)
{
    const QImage &frame = desktopFrame();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto data = ImageIO::encode(frame, ImageFileFormat::PNG);
        bytes = data->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncodeScreenshot)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PngEncodeScreenshotLibpng(benchmark::State &state)
{
    const QImage &frame = desktopFrame();
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = bench::libpngEncode(frame).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncodeScreenshotLibpng)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Argument: 0 the file this suite writes, 1 the file libpng writes.
void BM_PngDecodeScreenshot(benchmark::State &state)
{
    const QByteArray data
        = state.range(0) != 0 ? bench::libpngEncode(desktopFrame()) : ImageIO::encode(desktopFrame(), ImageFileFormat::PNG).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageIO::readData(data));
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_PngDecodeScreenshot)->ArgName("libpng")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegEncodeScreenshot(benchmark::State &state)
{
    const QImage &frame = desktopFrame();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto data = ImageIO::encode(frame, ImageFileFormat::JPEG, { 0.8, {} });
        bytes = data->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_JpegEncodeScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 250-pixel thumbnail of a full-size file against decoding it whole
// (argument: 1 thumbnail, 0 full image; second: 0 PNG, 1 JPEG).
void BM_ReadScreenshotFile(benchmark::State &state)
{
    const bool thumbnail = state.range(0) != 0;
    const ImageFileFormat format = state.range(1) != 0 ? ImageFileFormat::JPEG : ImageFileFormat::PNG;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("screenshot"));
    if (ImageIO::write(desktopFrame(), path, format)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(thumbnail ? ImageIO::readThumbnail(path, 250) : ImageIO::read(path));
}
BENCHMARK(BM_ReadScreenshotFile)
    ->ArgNames({ "thumbnail", "jpeg" })
    ->ArgsProduct({ { 1, 0 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
