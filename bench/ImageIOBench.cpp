// PNG encoding and decoding of a screenshot-like frame (2880 × 1800: flat
// window areas, lines of text and a noisy photo). Counters: "bytes" is the
// encoded size.

#include "platform/graphics/ImageIO.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <random>

using platform::ImageFileFormat;
using platform::ImageIO;

namespace {

// Text needs fonts and so an application object; made once and kept until the
// process ends.
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pixmosa_bench";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

const QImage &screenshot()
{
    static const QImage frame = [] {
        ensureGuiApplication();
        QImage image(2880, 1800, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(236, 236, 236));
        QPainter painter(&image);
        // Windows: title bars, side bars, content areas.
        painter.fillRect(120, 90, 1500, 1100, Qt::white);
        painter.fillRect(120, 90, 1500, 56, QColor(220, 220, 224));
        painter.fillRect(120, 146, 320, 1044, QColor(244, 245, 247));
        painter.fillRect(1700, 200, 1060, 1500, QColor(40, 42, 54));
        // Lines of text in both windows.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(26);
        painter.setFont(font);
        const QString line = QStringLiteral(
            "The quick brown fox jumps over the lazy dog; 0123456789 (){}[] — screenshot text");
        for (int y = 200; y < 1180; y += 36) {
            painter.setPen(QColor(30, 30, 30));
            painter.drawText(470, y, line.left(40 + (y / 36) % 40));
            painter.setPen(QColor(200, 210, 230));
            painter.drawText(1730, y + 60, line.left(30 + (y / 20) % 50));
        }
        painter.end();
        // A photo: smooth colour with sensor noise.
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 10.0);
        for (int y = 1250; y < 1750; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 160; x < 1560; ++x) {
                const auto channel = [&](double base) {
                    return std::clamp(int(base + noise(random)), 0, 255);
                };
                row[x] = qRgb(channel(90 + 0.08 * x), channel(140 + 0.1 * (y - 1250)),
                              channel(200 - 0.05 * x));
            }
        }
        return image;
    }();
    return frame;
}

void BM_PngEncodeScreenshot(benchmark::State &state)
{
    const QImage &frame = screenshot();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto data = ImageIO::encode(frame, ImageFileFormat::PNG);
        bytes = data->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncodeScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PngDecodeScreenshot(benchmark::State &state)
{
    const QByteArray data = ImageIO::encode(screenshot(), ImageFileFormat::PNG).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageIO::readData(data));
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_PngDecodeScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegEncodeScreenshot(benchmark::State &state)
{
    const QImage &frame = screenshot();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto data = ImageIO::encode(frame, ImageFileFormat::JPEG, {0.8, {}});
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
    if (ImageIO::write(screenshot(), path, format)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(thumbnail ? ImageIO::readThumbnail(path, 250) : ImageIO::read(path));
}
BENCHMARK(BM_ReadScreenshotFile)
    ->ArgNames({"thumbnail", "jpeg"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
