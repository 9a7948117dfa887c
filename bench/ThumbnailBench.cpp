/*
 * Times two ways of shrinking one drawn 5120 x 2880 picture, to a thumbnail of size 640 and into a
 * 640 x 480 box, with the picture made before the timed loop.
 */
#include "shared/utilities/CIImageNSImageConvertor.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A 5K screen capture stand-in: gradients and text-like stripes, so the
// scaler meets detail rather than one flat colour.
QImage capture5K()
{
    // A new QImage holds undefined pixels; the gradient covers them all.
    QImage image(5120, 2880, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 5120, 2880);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    // 2880 / 24 gives 120 stripes, the last at y = 2856.
    for (int y = 0; y < 2880; y += 24)
        painter.fillRect(40, y, 5040, 2, Qt::black);
    return image;
}

void BM_ThumbnailCapture5KTo640(benchmark::State &state)
{
    const QImage capture = capture5K();
    for (auto _ : state) {
        QImage thumbnail = CIImageNSImageConvertor::thumbnailImage(capture, 640);
        benchmark::DoNotOptimize(thumbnail.constBits());
    }
}
BENCHMARK(BM_ThumbnailCapture5KTo640)->Unit(benchmark::kMillisecond);

// The box has another shape than the picture: 640 / 5120 is 1/8, but 480 / 2880 is 1/6.
void BM_ScaleCapture5KInto640x480(benchmark::State &state)
{
    const QImage capture = capture5K();
    for (auto _ : state) {
        QImage boxed = CIImageNSImageConvertor::imageByScalingProportionallyToSize(capture, { 640, 480 });
        benchmark::DoNotOptimize(boxed.constBits());
    }
}
BENCHMARK(BM_ScaleCapture5KInto640x480)->Unit(benchmark::kMillisecond);

} // namespace
