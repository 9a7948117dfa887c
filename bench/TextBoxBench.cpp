// A keystroke into the in-place text box holding 2,000 characters: the
// character inserted through the box, which lays the text out again through
// its text object's renderer and draws itself again (and, for a box that
// grows with its text, fits its frame first). Under 4 ms.

#include "BenchApplication.h"
#include "BenchTexts.h"

#include "shared/textediting/KLTextEditorView.h"

#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextObject.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_TextBoxKeystrokeIn2000Characters(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const bool grows = state.range(0) != 0;
    auto text = std::make_shared<KLTextObject>();
    text->textAttributes().setFontName(QStringLiteral("DejaVuSans"));
    text->textAttributes().setFontSize(18);
    text->moveToLocation({ 450, 350 });
    text->setSize({ 900, 700 });
    KLTextEditorView box;
    box.setFrame(QRectF(0, 0, 900, 700));
    box.setMaxBounds(QRectF(0, 0, 900, 700));
    box.setResizable(grows ? KLTextbox::kGrowsHorizontally : 0);
    text->beginTextEditingWithBox(&box);
    QImage screen(900, 700, QImage::Format_ARGB32_Premultiplied);
    box.setString(bench::longText());
    box.setSelectedRange({ 1000, 0 });
    for (auto _ : state) {
        box.insertText(QStringLiteral("x"));
        box.render(&screen);
        benchmark::DoNotOptimize(box.glyphDetails().size());
        if (box.string().size() > 2200) {
            state.PauseTiming();
            box.setString(bench::longText());
            box.setSelectedRange({ 1000, 0 });
            state.ResumeTiming();
        }
    }
    text->endTextEditing();
}
BENCHMARK(BM_TextBoxKeystrokeIn2000Characters)->ArgName("grows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
