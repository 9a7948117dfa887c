// The annotation model at the sizes of a busy capture: drawing 200 mixed
// annotations over a 2880 × 1800 canvas, whole and in the rectangle a drag
// dirties; writing and reading the XML of 500 annotations; hit testing a
// click against 500 annotations.

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLAnnotationReader.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/documents/KLXmlWriter.h"

#include "platform/foundation/XmlParser.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Geometry.h"

#include <benchmark/benchmark.h>

#include <random>

namespace geom = platform::geom;

namespace {

constexpr QSize kAnnotationCanvas(2880, 1800);
using Annotations = std::vector<std::shared_ptr<KLDrawableObject>>;

// Fills an opaque test pattern that depends only on size and seed. With seed 9, pixel (4, 2) gets
// red 4 + 9 = 13, green 2 * 3 = 6 and blue (4 ^ 2) + 9 = 15; the masks wrap values past 255.
QImage picture(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x + seed) & 0xff, (y * 3) & 0xff, ((x ^ y) + seed) & 0xff);
    }
    return image;
}

platform::Color colour(std::mt19937 &random)
{
    std::uniform_real_distribution<double> component(0.0, 1.0);
    // Braced initialisers are evaluated left to right, so red, green and blue take their random
    // numbers in a fixed order. Alpha is fixed at 1.
    return { component(random), component(random), component(random), 1.0 };
}

// Shapes of every kind with gradient and solid fills, solid and dashed
// strokes, half of them with shadows, and every tenth a turned picture.
Annotations mixedAnnotations(int count, unsigned seed)
{
    // One seeded engine feeds colours, positions, sizes and angles, so equal count and seed give
    // equal annotations. A shape draws four colours and a picture none, so changing the mix also
    // changes the geometry of the objects after it.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(100, kAnnotationCanvas.width() - 100);
    std::uniform_real_distribution<double> y(100, kAnnotationCanvas.height() - 100);
    // Extents reach 300 while the margin is 100, so an object near an edge can stick out of the
    // canvas.
    std::uniform_real_distribution<double> extent(60, 300);
    std::uniform_real_distribution<double> turn(-45, 45);
    const QRectF unit = KLDrawableObject::unitRectAtOrigin();
    Annotations annotations;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<KLCommonStyles> object;
        // Pictures take every second slot that would be a polygon, as 9 % 5 is 4. Of 200 objects,
        // 20 are pictures, 20 polygons, and the other four kinds have 40 each.
        if (i % 10 == 9) {
            auto image = KLImageObject::withRect(unit);
            image->setImage(picture({ 320, 240 }, i));
            image->setImageName(QStringLiteral("Picture %1.png").arg(i));
            object = image;
        } else {
            std::shared_ptr<KLShapeObject> shape;
            switch (i % 5) {
            case 0: shape = KLShapeObject::withRect(unit); break;
            case 1: shape = KLShapeObject::withRoundCorneredRect(unit); break;
            case 2: shape = KLShapeObject::withOvalInRect(unit); break;
            case 3: shape = KLShapeObject::withStarInRect(unit); break;
            default: shape = KLShapeObject::withPolygonInRect(6, unit); break;
            }
            // Kind follows i % 5 while fill and stroke style both follow i % 3, so within 30
            // indices each kind meets each style. Index 7 is an oval with fill and stroke style 1
            // and stroke width 2 + 7 % 4 = 5.
            shape->setProperties({ { kShapeTypeKey, i % 5 == 1 ? 1 : 0 }, { kFillStyleKey, i % 3 }, { kStyleKey, 1 }, { kFirstColorKey, QVariant::fromValue(colour(random)) }, { kSecondColorKey, QVariant::fromValue(colour(random)) }, { kSolidColorKey, QVariant::fromValue(colour(random)) }, { kColorMixtureRatioKey, 40 }, { kStrokeKey, 1 }, { kStrokeWidthKey, 2 + i % 4 }, { kStrokeStyleKey, i % 3 }, { kStrokeColorKey, QVariant::fromValue(colour(random)) }, { kShadowKey, i % 2 } });
            shape->setDefaultShadow();
            shape->setShadowCheck(i % 2 == 0);
            shape->setToolId(QStringLiteral("1001"));
            object = shape;
        }
        // The objects get no layer, as the benchmarks draw, write and test them directly.
        object->initWithLayer(nullptr, nullptr);
        object->moveToLocation({ x(random), y(random) });
        object->setSize({ extent(random), extent(random) });
        object->rotateByAngle(turn(random));
        annotations.push_back(object);
    }
    return annotations;
}

// Holds one canvas, a base picture, 200 annotations and the bitmap they are drawn into. Seed 7 is
// fixed, so both drawing benchmarks start from the same scene.
struct AnnotationScene
{
    AnnotationScene()
        : canvas(KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin())), base(KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin())), annotations(mixedAnnotations(200, 7)), bitmap(platform::BitmapContext::create(kAnnotationCanvas, platform::BitmapFormat::PremultipliedARGB32))
    {
        canvas->setCanvasRect({ QPointF(), kAnnotationCanvas });
        canvas->setCanvasColor(platform::Color { 1, 1, 1, 1 });
        base->setImage(picture(kAnnotationCanvas, 0));
        // The base picture has the canvas's own size and is moved to its centre, (1440, 900), so
        // it covers the canvas without scaling.
        base->moveToLocation(geom::center(canvas->getCanvasRect()));
        base->setSize(kAnnotationCanvas);
    }

    // What a document draws for a dirty rectangle: the canvas, the base
    // picture's dirty part and every annotation that reaches into it.
    void draw(const QRectF &dirty)
    {
        // Makes the bitmap the current graphics context for the rest of this function, so the
        // objects draw into it without being handed a context.
        const platform::GraphicsContext::Scope scope(*bitmap);
        bitmap->saveGraphicsState();
        // The clip keeps objects that reach beyond the dirty rectangle from painting outside it.
        // It sits inside the saved state, because a later call with another rectangle must not
        // inherit it.
        bitmap->clipToRect(dirty);
        canvas->drawCheckerBoardInRect(geom::intersection(dirty, canvas->getCanvasRect()));
        canvas->drawInRect(dirty);
        base->drawImage(base->image(), true, dirty);
        for (const std::shared_ptr<KLDrawableObject> &annotation : annotations) {
            // Objects whose bounds miss the rectangle are skipped, so the cost of a draw depends
            // on where the dirty area lies and how much overlaps it.
            if (geom::intersects(annotation->bounds(), dirty))
                annotation->drawInRect(dirty);
        }
        bitmap->restoreGraphicsState();
    }

    std::shared_ptr<KLCanvasObject> canvas;
    std::shared_ptr<KLImageObject> base;
    Annotations annotations;
    std::unique_ptr<platform::BitmapContext> bitmap;
};

void BM_AnnotationsDrawFull(benchmark::State &state)
{
    AnnotationScene scene;
    const QRectF all(QPointF(), kAnnotationCanvas);
    // One draw before the timed loop keeps work that happens only on the first draw out of the
    // measurement.
    scene.draw(all);
    for (auto _ : state)
        scene.draw(all);
}
BENCHMARK(BM_AnnotationsDrawFull)->Unit(benchmark::kMillisecond);

// One step of dragging a shadowed, gradient-filled shape: it moves and the
// union of its old and new area is drawn again.
void BM_AnnotationsDrawDraggedShape(benchmark::State &state)
{
    AnnotationScene scene;
    // Index 100 is a rectangle, since 100 % 10 and 100 % 5 are both 0, with fill style 1. A change
    // to the mix or count in mixedAnnotations can put another kind of object here.
    const std::shared_ptr<KLDrawableObject> dragged = scene.annotations.at(100);
    dragged->moveToLocation({ 1440, 900 });
    dragged->setSize({ 240, 160 });
    scene.draw(QRectF(QPointF(), kAnnotationCanvas));
    qreal direction = 1;
    int steps = 0;
    for (auto _ : state) {
        // The old bounds must be read before the move; otherwise the union would miss the area
        // just left and the shape's old image would stay in the bitmap.
        const QRectF before = dragged->bounds();
        dragged->moveBy({ 6 * direction, 4 * direction });
        scene.draw(geom::unionRect(before, dragged->bounds()));
        // The direction turns every 50 steps, so the shape goes 300 right and 200 down, then back.
        // It stays inside the canvas however many iterations run.
        if (++steps % 50 == 0)
            direction = -direction;
    }
}
BENCHMARK(BM_AnnotationsDrawDraggedShape)->Unit(benchmark::kMillisecond);

QByteArray documentXml(const Annotations &annotations)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element container = writer.createElement(QStringLiteral("AnnotationContainer"));
    // Elements are written in list order, which is also the drawing order from bottom to top.
    for (const std::shared_ptr<KLDrawableObject> &annotation : annotations)
        annotation->writeAnnotationElement(writer, container);
    return writer.xmlDataWithRootElement(container);
}

void BM_AnnotationsWriteXml500(benchmark::State &state)
{
    // Built outside the loop, so only the writing is timed. The reading benchmark uses the same
    // count and seed, so both handle the same annotations.
    const Annotations annotations = mixedAnnotations(500, 11);
    for (auto _ : state)
        benchmark::DoNotOptimize(documentXml(annotations));
}
BENCHMARK(BM_AnnotationsWriteXml500)->Unit(benchmark::kMillisecond);

void BM_AnnotationsReadXml500(benchmark::State &state)
{
    const QByteArray xml = documentXml(mixedAnnotations(500, 11));
    for (auto _ : state) {
        platform::XmlParser parser(xml);
        // Parser and reader are made anew in each pass, so the count checked below belongs to one
        // document alone. Their construction is part of the measured time.
        KLAnnotationReader reader(kDocumentVersion);
        parser.setDelegate(&reader);
        if (!parser.parse().isNull() || reader.annotations().size() != 500)
            state.SkipWithError("the document did not read back");
    }
}
BENCHMARK(BM_AnnotationsReadXml500)->Unit(benchmark::kMillisecond);

// A click tested against every annotation from the top down, as the
// selection does; the points hit nothing, so all 500 are asked.
void BM_AnnotationsHitTest500(benchmark::State &state)
{
    const Annotations annotations = mixedAnnotations(500, 13);
    std::mt19937 random(5);
    std::vector<QPointF> clicks;
    // Gathers 64 points that miss every annotation, giving up after 100000 tries so that a crowded
    // canvas cannot make the search endless.
    for (int i = 0; clicks.size() < 64 && i < 100000; ++i) {
        const QPointF point(std::uniform_real_distribution<double>(0, kAnnotationCanvas.width())(random),
                            std::uniform_real_distribution<double>(0, kAnnotationCanvas.height())(random));
        const bool hits = std::any_of(annotations.begin(), annotations.end(),
                                      [&](const auto &annotation) { return annotation->hitTest(point) != 0; });
        if (!hits)
            clicks.push_back(point);
    }
    size_t next = 0;
    for (auto _ : state) {
        // The clicks are reused in turn: with 64 of them, the 65th iteration takes the first
        // again.
        const QPointF point = clicks[next++ % clicks.size()];
        // Annotations drawn last lie on top, so the search runs backwards and would stop at the
        // topmost hit.
        for (auto it = annotations.rbegin(); it != annotations.rend(); ++it) {
            if ((*it)->hitTest(point) != 0)
                break;
        }
    }
}
BENCHMARK(BM_AnnotationsHitTest500)->Unit(benchmark::kMicrosecond);

} // namespace
