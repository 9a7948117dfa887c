// Artwork whose uses multiply one long path: ten uses of a group of ten uses,
// four levels deep, over a path of 1,000 or 2,000 segments (7 and 14 KB of
// SVG). Each case records the artwork and draws it into 512 × 512 pixels, or
// is refused; "peak_MB" is the resident memory the case added at its peak.
// The largest drawing within the work limit, and Qt's SVG renderer on the
// same artwork, are measured beside them.
#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGImage.h"
#include "shared/svg/CSVGRenderer.h"
#include "shared/svg/NSBezierPathSVGExtensions.h"

#include "platform/graphics/BitmapContext.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QSize kFanOutBitmapSize(512, 512);

// Level n is a group of ten uses of level n - 1; level 0 a stroked zigzag of
// `segments` line segments; the drawing uses the top level once.
QByteArray fanOutArtwork(int levels, int segments)
{
    QByteArray path = "M0 0";
    for (int i = 0; i < segments; ++i)
        path += i % 2 ? " l1 1" : " l1 -1";
    QByteArray svg = "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"512\" height=\"512\">"
                     "<defs><path id=\"l0\" stroke=\"black\" fill=\"none\" d=\""
        + path + "\"/>";
    for (int level = 1; level <= levels; ++level) {
        svg += "<g id=\"l" + QByteArray::number(level) + "\">"
            + QByteArray("<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>";
    }
    return svg + "</defs><use xlink:href=\"#l" + QByteArray::number(levels) + "\"/></svg>";
}

// The resident memory's high-water mark in kB; resetPeak() starts it anew
// from what is resident now.
qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Records the artwork, takes its outline and draws it; counts the drawings refused.
void recordAndDraw(benchmark::State &state, const QByteArray &svg)
{
    auto bitmap = platform::BitmapContext::create(kFanOutBitmapSize, platform::BitmapFormat::PremultipliedARGB32);
    resetPeak();
    const qint64 before = peakKilobytes();
    int refused = 0;
    for (auto _ : state) {
        const std::shared_ptr<CSVGDocument> document = CSVGDocument::documentWithData(svg).value();
        benchmark::DoNotOptimize(NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document));
        const std::unique_ptr<CSVGImage> image = CSVGImage::imageWithDocument(document);
        if (!image) {
            ++refused;
            continue;
        }
        const platform::GraphicsContext::Scope scope(*bitmap);
        image->drawInRect(QRectF(QPointF(0, 0), QSizeF(kFanOutBitmapSize)));
    }
    state.counters["peak_MB"] = double(peakKilobytes() - before) / 1024.0;
    state.counters["refused"] = benchmark::Counter(refused, benchmark::Counter::kAvgIterations);
    state.counters["svg_KB"] = double(svg.size()) / 1024.0;
}

void BM_SVGFanOutOfUses(benchmark::State &state)
{
    recordAndDraw(state, fanOutArtwork(4, int(state.range(0))));
}
BENCHMARK(BM_SVGFanOutOfUses)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Uses three levels deep over a path whose segments, drawn a thousand times,
// just fit the work a drawing may do.
void BM_SVGFanOutWithinTheLimit(benchmark::State &state)
{
    const int segments = int(CSVGRenderer::kMaximumRenderedSegments / 1000) - 1;
    recordAndDraw(state, fanOutArtwork(3, segments));
}
BENCHMARK(BM_SVGFanOutWithinTheLimit)->Unit(benchmark::kMillisecond);

// The smaller artwork drawn by Qt's SVG renderer, for reference.
void BM_SVGFanOutWithQtSvg(benchmark::State &state)
{
    const QByteArray svg = fanOutArtwork(4, int(state.range(0)));
    QImage pixels(kFanOutBitmapSize, QImage::Format_ARGB32_Premultiplied);
    resetPeak();
    const qint64 before = peakKilobytes();
    for (auto _ : state) {
        QSvgRenderer renderer(svg);
        QPainter painter(&pixels);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(kFanOutBitmapSize)));
    }
    state.counters["peak_MB"] = double(peakKilobytes() - before) / 1024.0;
}
BENCHMARK(BM_SVGFanOutWithQtSvg)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
