// The curved arrow as the user edits it: a double-ended smooth arrow of 20
// knots, 8 points wide, with a shadow, drawn whole, and drawn again in the
// area each step of a knot drag dirties. The argument is the distance between
// knots: 65 spreads the arrow over 1235 × 500 points, 25 over 475 × 500.

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLDrawingViewLayer.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Geometry.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace geom = platform::geom;

namespace {

constexpr QSize kArrowCanvas(1600, 1200);

// The area the arrow asks to be drawn again.
class DirtyArea : public KLDrawingViewLayer
{
public:
    void invalidateRect(const QRectF &rect) override { area = geom::unionRect(area, rect); }
    QRectF area;
};

struct ArrowScene
{
    explicit ArrowScene(qreal spacing)
        : layer(std::make_shared<DirtyArea>()), undo(std::make_shared<KLUndoManager>()), arrow(std::make_shared<KLSmoothArrow>()), bitmap(platform::BitmapContext::create(kArrowCanvas, platform::BitmapFormat::PremultipliedARGB32))
    {
        arrow->initWithLayer(layer, layer);
        arrow->setCurrentUndoManager(undo);
        arrow->setProperties({ { kArrowKey, KLSmoothArrow::kClickedArrow }, { kStrokeWidthKey, 8 }, { kDoubleEndedKey, true }, { kShadowKey, true }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0.9, 0.1, 0.1, 1 }) } });
        arrow->setDefaultShadow();
        arrow->setShadowCheck(true);
        for (int i = 0; i < 20; ++i)
            arrow->addKnotPoint({ 150 + i * spacing, 600 + 250 * std::sin(i * 0.6) });
    }

    // What the view does for a dirty rectangle: clear it and draw the arrow
    // into it.
    void draw(const QRectF &dirty)
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        bitmap->saveGraphicsState();
        bitmap->clipToRect(dirty);
        bitmap->clearRect(dirty);
        arrow->drawInRect(dirty);
        bitmap->restoreGraphicsState();
    }

    std::shared_ptr<DirtyArea> layer;
    std::shared_ptr<KLUndoManager> undo;
    std::shared_ptr<KLSmoothArrow> arrow;
    std::unique_ptr<platform::BitmapContext> bitmap;
};

void BM_SmoothArrowDraw(benchmark::State &state)
{
    ArrowScene scene(qreal(state.range(0)));
    const QRectF all(QPointF(), kArrowCanvas);
    for (auto _ : state)
        scene.draw(all);
}
BENCHMARK(BM_SmoothArrowDraw)->Arg(65)->Arg(25)->Unit(benchmark::kMillisecond);

// One step of a knot drag, as the control-point editor makes it (undo
// registration off after the first change): the knot moves, the curve and
// the heads follow, and the union of the old and the new area is drawn. A
// drag is 100 such steps; the tenth knot swings up and down.
void BM_SmoothArrowKnotDrag(benchmark::State &state)
{
    ArrowScene scene(qreal(state.range(0)));
    scene.draw(QRectF(QPointF(), kArrowCanvas));
    const std::shared_ptr<KLKnotPoint> knot = scene.arrow->smoothBody()->knotPoints().at(10);
    const QPointF home = knot->point;
    scene.arrow->beginMove();
    int step = 0;
    for (auto _ : state) {
        if (step == 1)
            scene.undo->disableUndo();
        scene.layer->area = QRectF();
        scene.arrow->moveKnotPoint(knot, home + QPointF(0, 150 * std::sin(step * 0.0628)));
        scene.draw(scene.layer->area);
        step = (step + 1) % 100;
    }
    scene.undo->enableUndo();
}
BENCHMARK(BM_SmoothArrowKnotDrag)->Arg(65)->Arg(25)->Unit(benchmark::kMillisecond);

} // namespace
