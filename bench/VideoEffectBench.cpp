// The blur over the playing video: one draw of a track's effect layer with
// three Gaussian blurs of 400 × 300 over a new 1080p frame (scaled to 640
// wide for blurring, then drawn into a 1280 × 720 view), side by side with
// its floor, the Gaussian blur of the same three regions of the scaled
// frame alone.

#include "app/videoeditor/KLEffectDataSource.h"
#include "app/videoeditor/KLEffectLayer.h"

#include "shared/annotations/KLBlur.h"

#include <benchmark/benchmark.h>

#include <QPainter>

namespace {

QImage frame(int seed)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(40 + seed, 90, 160));
    for (int x = 0; x < image.width(); x += 6)
        painter.fillRect(QRect(x, 0, 3, image.height()), Qt::white);
    return image;
}

QList<std::shared_ptr<KLBlur>> threeBlurs()
{
    QList<std::shared_ptr<KLBlur>> blurs;
    for (const QPointF centre : { QPointF(400, 300), QPointF(1000, 600), QPointF(1500, 300) }) {
        std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
        blur->moveToLocation(centre);
        blur->setSize({ 400, 300 });
        blur->setBlurType(KLBlur::kGaussianBlur);
        blurs.append(blur);
    }
    return blurs;
}

// Two frames in turn, so that every draw has a new one to blur: at full
// size, or as the overlay's frame source hands them out, decoded at the
// blurs' width.
class Frames : public KLEffectDataSource
{
public:
    explicit Frames(bool decodedSmall) : small(decodedSmall)
    {
        if (small)
            for (QImage &image : frames)
                image = KLBlur::scaledFrame(image);
    }
    bool small;
    QImage frames[2] = { frame(0), frame(1) };
    QList<std::shared_ptr<KLBlur>> blurs = threeBlurs();
    int next = 0;

    QImage currentFrame(qint64) override { return frames[next++ % 2]; }
    bool needsUpdateEffect() const override { return false; }
    void willUpdateEffect() override {}
    void didUpdateEffect() override {}
    QList<std::shared_ptr<KLBlur>> blurObjects(qint64) const override { return blurs; }
    QRectF cropRect() const override { return QRectF(0, 0, 1920, 1080); }
    double frameScale() const override { return small ? 640.0 / 1920.0 : 1.0; }
};

void BM_EffectLayerThreeBlursOver1080p(benchmark::State &state)
{
    Frames source(state.range(0) != 0);
    KLEffectLayer layer;
    layer.setDataSource(&source);
    const QRectF bounds(0, 0, 1280, 720);
    for (auto _ : state) {
        layer.canDraw(bounds);
        layer.draw(bounds, 1.0);
        benchmark::DoNotOptimize(layer.contents().size());
    }
}
// 0: 1080p frames scaled by the layer; 1: frames decoded at 640 × 360.
BENCHMARK(BM_EffectLayerThreeBlursOver1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the three regions' Gaussian blur alone, at the strength the
// layer blurs them with.
void BM_GaussianBlurOfThreeRegionsFloor(benchmark::State &state)
{
    const QImage scaled = KLBlur::scaledFrame(frame(0));
    const double scale = 640.0 / 1920.0;
    const double strength = *KLBlur::frameStrength(KLBlur::kGaussianBlur, 0.0, scale);
    QList<QRect> areas;
    for (const std::shared_ptr<KLBlur> &blur : threeBlurs()) {
        const QRectF r = blur->snapshot().rect;
        areas.append(QRectF(r.x() * scale, (1080 - r.bottom()) * scale, r.width() * scale, r.height() * scale).toAlignedRect());
    }
    for (auto _ : state)
        for (const QRect &area : areas)
            benchmark::DoNotOptimize(KLBlur::blurArea(KLBlur::kGaussianBlur, scaled, area, strength).constBits());
}
BENCHMARK(BM_GaussianBlurOfThreeRegionsFloor)->Unit(benchmark::kMillisecond);

} // namespace
