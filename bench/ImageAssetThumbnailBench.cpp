// Thumbnails of an image asset's pictures: twenty 4000 × 3000 JPEG photos
// fitted into 640 × 480 and written as PNG files, beside ImageMagick's
// `convert -thumbnail 640x480` of the same files, one after another.

#include "BenchCache.h"

#include "shared/movierender/KLImageGenerator.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Measures two ways of shrinking the same twenty JPEG files, KLImageGenerator in this process and
// one convert process per picture. Both take their input from photos(), which has makePhoto draw
// the files through bench::cachedFile and keeps the list of paths for the whole process. That
// preparation happens before the timed loops. Each pass writes into a temporary folder of its own,
// whose creation and removal count in both benchmarks alike.
constexpr int kPhotoCount = 20;

// A photo stand-in: a gradient of its own under soft shapes and grain, so
// the decoder and the scaler meet detail, saved as a camera would (quality 90).
QString makePhoto(const QString &path, int index)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 4000, 3000);
    // Hues step by 17 degrees and wrap at 360: photo 19 starts at 323 and ends at (323 + 120) %
    // 360 = 83.
    sky.setColorAt(0, QColor::fromHsv(index * 17 % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 17 + 120) % 360, 200, 90));
    painter.fillRect(photo.rect(), sky);
    // Seeded by the index, so a photo made again has the same shapes and grain, while the twenty
    // differ from each other.
    QRandomGenerator random(quint32(index + 1));
    for (int shape = 0; shape < 60; ++shape) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 150, 200, 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(random.bounded(4000), random.bounded(3000), 200 + random.bounded(900), 200 + random.bounded(900));
    }
    // Painting must be finished before the pixels are changed directly through scanLine.
    painter.end();
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // bounded(17) gives 0 to 16, so the grain runs from -8 to 8. The same value goes to
            // all three channels and is clamped: 250 + 8 stays at 255 instead of spilling into the
            // next channel.
            const int grain = int(random.bounded(17)) - 8;
            const QRgb pixel = line[x];
            line[x] = qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                           qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    // A null string reports success, anything else is the error text. The format is named
    // explicitly, so it does not depend on the ending of the path passed in.
    return photo.save(path, "JPEG", 90) ? QString() : QStringLiteral("could not write ") + path;
}

QStringList photos()
{
    static const QStringList paths = [] {
        QStringList made;
        for (int index = 0; index < kPhotoCount; ++index)
            made << bench::cachedFile(QStringLiteral("photo-4000x3000-%1.jpg").arg(index),
                                      [index](const QString &partial) { return makePhoto(partial, index); });
        return made;
    }();
    return paths;
}

QString thumbnailPath(const QTemporaryDir &folder, int index)
{
    return folder.filePath(QStringLiteral("thumbnail-%1.png").arg(index));
}

void BM_ImageAssetThumbnailsOfTwentyPhotos(benchmark::State &state)
{
    const QStringList pictures = photos();
    for (auto _ : state) {
        QTemporaryDir folder;
        for (int index = 0; index < pictures.size(); ++index) {
            if (!KLImageGenerator::writeThumbnail(pictures[index], thumbnailPath(folder, index))) {
                state.SkipWithError("a thumbnail was not written");
                return;
            }
        }
        // Reading the PNG back is a check and stays out of the time. The photos and the box are
        // both 4:3, so the scale is 0.16 and the result exactly 640 × 480.
        state.PauseTiming();
        if (QImage(thumbnailPath(folder, 0)).size() != QSize(640, 480))
            state.SkipWithError("the thumbnail is not 640 × 480");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImageAssetThumbnailsOfTwentyPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

// ImageMagick's own program, not a wrapper in front of it on the PATH.
QString convertProgram()
{
    return QFile::exists(QStringLiteral("/usr/bin/convert")) ? QStringLiteral("/usr/bin/convert") : QStringLiteral("convert");
}

void BM_ImageAssetThumbnailsOfTwentyPhotos_ImageMagickConvert(benchmark::State &state)
{
    const QStringList pictures = photos();
    const QString program = convertProgram();
    for (auto _ : state) {
        QTemporaryDir folder;
        for (int index = 0; index < pictures.size(); ++index) {
            QProcess tool;
            tool.start(program, { pictures[index], QStringLiteral("-thumbnail"), QStringLiteral("640x480"), thumbnailPath(folder, index) });
            // Waits without a time limit. False also covers a program that could not be started,
            // and a non-zero exit code counts as a failure too.
            if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
                state.SkipWithError(tool.readAllStandardError().constData());
                return;
            }
        }
    }
}
BENCHMARK(BM_ImageAssetThumbnailsOfTwentyPhotos_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
