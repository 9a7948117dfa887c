// The effect annotations on a 2880 × 1800 capture: a blur of 800 × 600
// redrawn while it is dragged (blurred afresh at every step) and redrawn in
// place (from its kept part), per kind; a paint-bucket fill of a region of
// one megapixel, traced to its path; an eraser stroke of 200 points drawn
// and recorded into the eraser mask.

#include "BenchSizes.h"

#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPaintObject.h"

#include "platform/graphics/BitmapContext.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <cmath>

namespace {

// A busy screenshot: lines of fine detail on a light ground.
QImage capture()
{
    QImage image(bench::kCaptureSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bench::kCaptureSize.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < bench::kCaptureSize.width(); ++x)
            row[x] = (y % 16 < 12 && (x * 7 + y * 3) % 5 < 2) ? qRgb(30, 30, 40) : qRgb(235, 238, 240);
    }
    return image;
}

std::shared_ptr<KLBlur> blurAt(const QPointF &centre, qint32 type)
{
    std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    blur->moveToLocation(centre);
    blur->setSize({ 800, 600 });
    blur->setBlurType(type);
    blur->setBlurIntensity(20);
    return blur;
}

void BM_BlurDrag(benchmark::State &state)
{
    const QImage image = capture();
    const std::shared_ptr<KLBlur> blur = blurAt({ 1000, 800 }, qint32(state.range(0)));
    std::unique_ptr<platform::BitmapContext> bitmap
        = platform::BitmapContext::create(bench::kCaptureSize, platform::BitmapFormat::PremultipliedARGB32);
    const platform::GraphicsContext::Scope scope(*bitmap);
    // Back and forth by a pixel: every step covers another area.
    qreal step = 1;
    for (auto _ : state) {
        blur->moveBy({ step, step });
        step = -step;
        blur->drawBlurForImage(image);
    }
}
BENCHMARK(BM_BlurDrag)->DenseRange(KLBlur::kBoxBlur, KLBlur::kPixellate)->Unit(benchmark::kMillisecond);

void BM_BlurRedrawInPlace(benchmark::State &state)
{
    const QImage image = capture();
    const std::shared_ptr<KLBlur> blur = blurAt({ 1000, 800 }, qint32(state.range(0)));
    std::unique_ptr<platform::BitmapContext> bitmap
        = platform::BitmapContext::create(bench::kCaptureSize, platform::BitmapFormat::PremultipliedARGB32);
    const platform::GraphicsContext::Scope scope(*bitmap);
    for (auto _ : state)
        blur->drawBlurForImage(image);
}
BENCHMARK(BM_BlurRedrawInPlace)->DenseRange(KLBlur::kBoxBlur, KLBlur::kPixellate)->Unit(benchmark::kMillisecond);

// A square of 1000 × 1000 of one colour, with a few hundred small islands
// of another in it, on the busy capture.
void BM_PaintBucketMegapixel(benchmark::State &state)
{
    QImage image = capture();
    {
        QPainter painter(&image);
        painter.fillRect(QRect(500, 300, 1000, 1000), QColor(200, 60, 60));
        for (int y = 350; y < 1250; y += 60)
            for (int x = 550; x < 1450; x += 45)
                painter.fillRect(QRect(x, y, 3 + x % 7, 5 + y % 4), Qt::white);
    }
    for (auto _ : state) {
        auto paint = std::make_shared<KLPaintObject>();
        paint->setPaintColor(platform::Color { 0, 0, 1, 1 });
        // A click inside the square, in pixels from the bottom-left corner.
        paint->paintAtPoint({ 520, bench::kCaptureSize.height() - 320.5 }, image);
        benchmark::DoNotOptimize(paint->bezierPath().elementCount());
    }
}
BENCHMARK(BM_PaintBucketMegapixel)->Unit(benchmark::kMillisecond);

void BM_EraserStroke(benchmark::State &state)
{
    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setImage(capture());
    image->moveToLocation({ bench::kCaptureSize.width() / 2.0, bench::kCaptureSize.height() / 2.0 });
    image->setSize(bench::kCaptureSize);
    image->getEraserMaskImage();
    for (auto _ : state) {
        image->startEraserAtPoint({ 400, 900 }, 30);
        for (int point = 1; point < 199; ++point)
            image->moveEraserToPoint({ 400 + point * 8.0, 900 + 300 * std::sin(point / 20.0) });
        image->endEraserAtPoint({ 2000, 900 });
        state.PauseTiming();
        image->cleanupEraser();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EraserStroke)->Unit(benchmark::kMillisecond);

} // namespace
