// Text annotations while the user works on them: a keystroke into a text of
// 2,000 characters (the character inserted, the text laid out again and the
// box drawn again, as the in-place text box does it), which must stay under
// 4 ms.

#include "BenchApplication.h"

#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextRenderer.h"

#include "platform/graphics/BitmapContext.h"

#include <benchmark/benchmark.h>

namespace {

class Owner : public KLTextAttributesDelegate
{
public:
    void propertyWillChangeForKey(const QString &) override {}
    void propertyDidChangeForKey(const QString &) override {}
    std::shared_ptr<KLUndoManager> getActiveUndoManager() const override { return nullptr; }
};

// 2,000 characters of words in paragraphs.
QString longText()
{
    const QString words = QStringLiteral("Screenshots tell what words cannot, so mark the part that matters. ");
    QString text;
    while (text.size() < 2000)
        text += words + (text.size() % 600 < words.size() ? QStringLiteral("\n") : QString());
    return text.left(2000);
}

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
    QString text = longText();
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
            text = longText();
            caret = text.size() / 2;
        }
    }
}
BENCHMARK(BM_TextKeystrokeIn2000Characters)->Unit(benchmark::kMillisecond);

} // namespace
