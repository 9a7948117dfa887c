/*
 * Times the stages of SVG drawing separately: parsing and recording, a first draw, repeated draws
 * of one image, and recolouring a template. The artwork is generated as SVG text, parsed into a
 * document, turned into an image and painted into a bitmap context. Whatever a case does before
 * its loop is left out of its time, which is the whole difference between the cold and the cached
 * draws. Qt's SVG renderer and a plain pixel copy run on the same artwork for comparison.
 */
#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGImage.h"
#include "shared/svg/CSVGTemplate.h"

#include "platform/graphics/BitmapContext.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Ten groups and 10 * 19 = 190 shapes make the 200 elements in the benchmark names; the gradient
// definitions are not counted.
constexpr int kGroups = 10;
constexpr int kShapesPerGroup = 19;
// Equal to the artwork's view box, so one SVG unit is one pixel.
const QSize kBitmapSize(512, 512);

// The artworks measured: mixed like callout artwork (a third of the
// shapes filled with gradients, some translucent and stroked) or flat like
// badge and stamp artwork (opaque colours only).
enum Artwork { kMixed = 0,
               // The values travel as benchmark arguments and are cast back from state.range(0),
               // so they also appear as numbers in the reported names.
               kFlat = 1 };

// An artwork of 200 elements in a 512 × 512 view box: ten translated and
// rotated groups of nineteen shapes each (paths with curves and arcs,
// rectangles, circles, ellipses, polygons).
QByteArray artwork(Artwork kind)
{
    QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<defs>
  <linearGradient id="shine" x1="0" y1="0" x2="0" y2="40">
    <stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#88aaff"/><stop offset="1" stop-color="#2244aa"/>
  </linearGradient>
  <radialGradient id="glow" cx="20" cy="20" r="20" fx="14" fy="14">
    <stop offset="0" stop-color="#ffee88"/><stop offset="1" stop-color="#cc5500" stop-opacity="0.6"/>
  </radialGradient>
</defs>
)svg";
    for (int g = 0; g < kGroups; ++g) {
        // Groups stand in two rows of five, each turned 7 degrees more than the last: group 7 is
        // moved to (216, 280) and rotated by 49.
        svg += QByteArray("<g transform=\"translate(") + QByteArray::number(24 + (g % 5) * 96) + " "
            + QByteArray::number(40 + (g / 5) * 240) + ") rotate(" + QByteArray::number(g * 7)
            + ")\" stroke-width=\"1.5\">\n";
        for (int s = 0; s < kShapesPerGroup; ++s) {
            // Shapes stand four to a row: shape 6 is at (36, 40). With 19 shapes and six kinds,
            // the first kind occurs four times in a group and the others three times.
            const QByteArray x = QByteArray::number((s % 4) * 18);
            const QByteArray y = QByteArray::number((s / 4) * 40);
            switch (s % 6) {
            case 0:
                svg += "<path d=\"M" + x + " " + y + " c10 -12 30 -12 40 0 s-10 30 -20 30 a10 10 0 0 1 -20 -30 z\" fill=\"url(#shine)\" stroke=\"#223344\"/>\n";
                break;
            case 1:
                svg += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"36\" height=\"24\" fill=\"#cc3344\" stroke=\"black\"/>\n";
                break;
            case 2:
                svg += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"16\" fill=\"url(#glow)\"/>\n";
                break;
            case 3:
                svg += "<ellipse cx=\"" + x + "\" cy=\"" + y + "\" rx=\"20\" ry=\"10\" fill=\"#44aa66\" opacity=\"0.8\"/>\n";
                break;
            case 4:
                // Only the first corner follows x and y; the other three are fixed, so the
                // polygon's form changes with its place.
                svg += "<polygon points=\"" + x + "," + y + " 30,10 40,40 10,36\" fill=\"#8844cc\" fill-rule=\"evenodd\"/>\n";
                break;
            default:
                svg += "<path d=\"M" + x + " " + y + " l12 -8 l12 8 v14 h-24 z\" fill=\"none\" stroke=\"#ff8800\" stroke-linejoin=\"round\"/>\n";
                break;
            }
        }
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    // The flat artwork is the mixed one with its paint replaced, so both have the same geometry.
    // The search texts must match the strings written above exactly, or gradients and translucency
    // would remain. The gradient definitions stay in the text and are still parsed.
    if (kind == kFlat) {
        svg.replace("url(#shine)", "#3355aa").replace("url(#glow)", "#ee8800");
        svg.replace(" opacity=\"0.8\"", "");
    }
    return svg;
}

std::unique_ptr<platform::BitmapContext> bitmap()
{
    return platform::BitmapContext::create(kBitmapSize, platform::BitmapFormat::PremultipliedARGB32);
}

void drawInto(platform::BitmapContext &context, const CSVGImage &image)
{
    // The image is given no context to draw into, so the scope has to be in place before the draw
    // and last until it ends.
    const platform::GraphicsContext::Scope scope(context);
    image.drawInRect(QRectF(QPointF(0, 0), QSizeF(kBitmapSize)));
}

void BM_SVGParseAndRecord200Elements(benchmark::State &state)
{
    const QByteArray data = artwork(kMixed);
    for (auto _ : state) {
        auto image = CSVGImage::imageWithDocument(CSVGDocument::documentWithData(data).value());
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_SVGParseAndRecord200Elements)->Unit(benchmark::kMicrosecond);

void BM_SVGColdDraw200ElementsInto512(benchmark::State &state)
{
    const QByteArray data = artwork(Artwork(state.range(0)));
    const auto context = bitmap();
    for (auto _ : state) {
        // Parsing and recording are repeated in each iteration, so no draw can profit from an
        // earlier one's image. The bitmap is reused without being cleared.
        auto image = CSVGImage::imageWithDocument(CSVGDocument::documentWithData(data).value());
        drawInto(*context, *image);
    }
}
BENCHMARK(BM_SVGColdDraw200ElementsInto512)->Arg(kMixed)->Arg(kFlat)->Unit(benchmark::kMicrosecond);

// The same artwork read and drawn by Qt's SVG renderer, for reference.
void BM_SVGColdDrawWithQtSvg(benchmark::State &state)
{
    const QByteArray data = artwork(Artwork(state.range(0)));
    QImage pixels(kBitmapSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The renderer is made inside the loop so that Qt's parsing is counted too, as in the cold
        // draw above. The painter ends with each iteration, before the next one opens on the same
        // image.
        QSvgRenderer renderer(data);
        QPainter painter(&pixels);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(kBitmapSize)));
    }
}
BENCHMARK(BM_SVGColdDrawWithQtSvg)->Arg(kMixed)->Arg(kFlat)->Unit(benchmark::kMicrosecond);

void BM_SVGCachedDraw200ElementsInto512(benchmark::State &state)
{
    // One image serves the whole loop, so whatever it keeps from its first draw is there for the
    // later ones.
    const auto image = CSVGImage::imageWithDocument(
        CSVGDocument::documentWithData(artwork(Artwork(state.range(0)))).value());
    const auto context = bitmap();
    for (auto _ : state)
        drawInto(*context, *image);
}
BENCHMARK(BM_SVGCachedDraw200ElementsInto512)->Arg(kMixed)->Arg(kFlat)->Unit(benchmark::kMicrosecond);

// Placing the artwork's pixels straight into the bitmap's, for reference.
void BM_SVGBlitOfTheSamePixels(benchmark::State &state)
{
    const auto image = CSVGImage::imageWithDocument(
        CSVGDocument::documentWithData(artwork(Artwork(state.range(0)))).value());
    const auto drawn = bitmap();
    // The artwork is drawn once, off the clock, and its pixels taken as an image. The painter is
    // also opened before the loop, which leaves only the copying to be timed.
    drawInto(*drawn, *image);
    const QImage pixels = drawn->makeImage();
    QImage destination(kBitmapSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&destination);
    for (auto _ : state)
        painter.drawImage(QPoint(0, 0), pixels);
}
BENCHMARK(BM_SVGBlitOfTheSamePixels)->Arg(kMixed)->Arg(kFlat)->Unit(benchmark::kMicrosecond);

void BM_SVGTemplateCopyAndRecolour(benchmark::State &state)
{
    const auto stamp = CSVGTemplate::templateWithDocument(CSVGDocument::documentWithData(artwork(kMixed)).value());
    for (auto _ : state) {
        // Each iteration recolours a new copy, so the time holds both steps; the next benchmark
        // recolours a single copy, and the difference shows what copying costs.
        auto copy = stamp->copy();
        copy->setColor(QColor(0, 160, 80, 200));
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_SVGTemplateCopyAndRecolour)->Unit(benchmark::kMicrosecond);

void BM_SVGTemplateRecolour(benchmark::State &state)
{
    const auto stamp = CSVGTemplate::templateWithDocument(CSVGDocument::documentWithData(artwork(kMixed)).value());
    auto copy = stamp->copy();
    for (auto _ : state)
        copy->setColor(QColor(0, 160, 80, 200));
}
BENCHMARK(BM_SVGTemplateRecolour)->Unit(benchmark::kMicrosecond);

} // namespace
