// Text annotations while the user works on them: a keystroke into a text of
// 2,000 characters (the character inserted, the text laid out again and the
// box drawn again, as the in-place text box does it), which must stay under
// 4 ms; and a step of a callout's tail drag (the tail moved, the outline
// united again and the callout with its shadow and text drawn), under 2 ms.

#include "BenchApplication.h"
#include "BenchTexts.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLCalloutFactory.h"
#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/annotations/KLTextRenderer.h"

#include "platform/graphics/BitmapContext.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

class Owner : public KLTextAttributesDelegate
{
public:
    void propertyWillChangeForKey(const QString &) override {}
    void propertyDidChangeForKey(const QString &) override {}
    std::shared_ptr<KLUndoManager> getActiveUndoManager() const override { return nullptr; }
};

void BM_TextKeystrokeIn2000Characters(benchmark::State &state)
{
    bench::ensureGuiApplication();
    Owner owner;
    KLTextAttributes attributes(&owner);
    attributes.setFontName(QStringLiteral("DejaVuSans"));
    attributes.setFontSize(18);
    attributes.setAlignment(0);
    attributes.setTextColor(platform::Color { 0.1, 0.1, 0.1, 1 });
    KLTextRenderer renderer;
    renderer.setTextAttributes(&attributes);
    const QRectF box(0, 0, 900, 700);
    renderer.setMaxBounds(box);
    renderer.setBounds(box);
    renderer.setEditing(true);
    renderer.setDrawCursor(true);
    auto bitmap = platform::BitmapContext::create(box.size().toSize(), platform::BitmapFormat::PremultipliedARGB32);
    QString text = bench::longText();
    qsizetype caret = text.size() / 2;
    for (auto _ : state) {
        text.insert(caret++, QLatin1Char('x'));
        renderer.setString(text);
        renderer.setCursorGlyphInfo(std::nullopt);
        bitmap->clearRect(box);
        const platform::GraphicsContext::Scope scope(*bitmap);
        renderer.render();
        renderer.draw();
        benchmark::DoNotOptimize(renderer.glyphDetails().size());
        if (text.size() > 2200) {
            text = bench::longText();
            caret = text.size() / 2;
        }
    }
}
BENCHMARK(BM_TextKeystrokeIn2000Characters)->Unit(benchmark::kMillisecond);

void BM_CalloutTailDragStep(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const std::shared_ptr<KLCallout> callout = KLCalloutFactory::createCallout(KLCallout::kCircular);
    callout->setProperties({ { QStringLiteral("kCalloutKey"), KLCallout::kCircular }, { kFillStyleKey, 2 }, { kStyleKey, 1 }, { kSolidColorKey, QVariant::fromValue(platform::Color { 1, 0.8, 0, 1 }) }, { kStrokeKey, 1 }, { kStrokeWidthKey, 3.0 }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0, 0, 1 }) }, { kShadowKey, true }, { kFontNameKey, QStringLiteral("DejaVuSans") }, { kFontSizeKey, 24 } });
    callout->setDefaultShadow();
    callout->setText(QStringLiteral("Look at this"));
    callout->moveToLocation({ 300, 300 });
    callout->setSize({ 300, 250 });
    const QRectF canvas(0, 0, 700, 700);
    auto bitmap = platform::BitmapContext::create(canvas.size().toSize(), platform::BitmapFormat::PremultipliedARGB32);
    int step = 0;
    for (auto _ : state) {
        // The tip circles below the body, as a drag moves it.
        const qreal turn = 0.02 * (step++ % 300);
        callout->moveControlPointPartCode(KLCallout::kTipKnob, {},
                                          { 300 + 220 * std::cos(turn + 3.6), 300 + 220 * std::sin(turn + 3.6) });
        bitmap->clearRect(callout->bounds());
        const platform::GraphicsContext::Scope scope(*bitmap);
        callout->drawInRect(canvas);
        benchmark::DoNotOptimize(callout->unifiedPath().elementCount());
    }
}
BENCHMARK(BM_CalloutTailDragStep)->Unit(benchmark::kMillisecond);

} // namespace
