#include "platform/graphics/TextLineLayout.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/FontNames.h"
#include "testsupport/PixelProbe.h"

#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using platform::AttributedString;
using platform::TextAttributes;
using platform::TextLineLayout;
using platform::TextRange;

namespace {

TextAttributes font(const char *name, qreal size)
{
    TextAttributes attributes;
    attributes.font = platform::fontWithName(QString::fromLatin1(name), size);
    return attributes;
}

std::vector<qsizetype> characterStarts(const TextLineLayout &line)
{
    std::vector<qsizetype> starts;
    for (const platform::LineGlyph &glyph : line.glyphs())
        starts.push_back(glyph.characters.location);
    return starts;
}

} // namespace

TEST(TextLineLayout, LaysOutTheFirstLineInPoints)
{
    const AttributedString text(QStringLiteral("Hello world again"), font("DejaVuSans", 20));
    const TextLineLayout unlimited(text, std::nullopt);
    EXPECT_EQ(unlimited.characterRange(), (TextRange { 0, 17 }));
    ASSERT_EQ(unlimited.glyphs().size(), 17u);
    EXPECT_EQ(unlimited.glyphs()[0].x, 0.0);
    // Each glyph starts where the one before ends (DejaVu has no kerning here).
    for (std::size_t i = 1; i < unlimited.glyphs().size(); ++i)
        EXPECT_NEAR(unlimited.glyphs()[i].x, unlimited.glyphs()[i - 1].x + unlimited.glyphs()[i - 1].advance, 1e-3);
    // A 20-point font: about 23 units from ascent to descent, a blank of 6.36.
    EXPECT_NEAR(unlimited.lineHeight(), 23.3, 0.5);
    EXPECT_NEAR(unlimited.glyphs()[5].advance, 6.36, 0.05);

    // "Hello world " is about 122 units wide: at 130 the line breaks after
    // it. The blank that ends the line has no glyph.
    const TextLineLayout wrapped(text, 130.0);
    EXPECT_EQ(wrapped.characterRange(), (TextRange { 0, 12 }));
    EXPECT_EQ(wrapped.glyphs().size(), 11u);
}

TEST(TextLineLayout, ALineSeparatorEndsTheLine)
{
    const TextLineLayout line(AttributedString(QStringLiteral("ab\ncd"), font("DejaVuSans", 12)), 500.0);
    EXPECT_EQ(line.characterRange(), (TextRange { 0, 3 }));
    EXPECT_EQ(characterStarts(line), (std::vector<qsizetype> { 0, 1 }));
}

TEST(TextLineLayout, ReportsSubstitutedFontsAndLigatures)
{
    // DejaVu Serif has no snowman; DejaVu Sans stands in for it. "fi" is one
    // glyph for two characters.
    const AttributedString text(QString::fromUtf8("a\u2603 fi"), font("DejaVuSerif", 20));
    const TextLineLayout line(text, std::nullopt);
    ASSERT_EQ(line.glyphs().size(), 4u);
    EXPECT_EQ(line.baseFont().familyName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(line.glyphs()[0].font, line.baseFont());
    EXPECT_NE(line.glyphs()[1].font, line.baseFont());
    EXPECT_EQ(line.glyphs()[1].font.familyName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(line.glyphs()[3].characters, (TextRange { 3, 2 }));
    EXPECT_EQ(line.glyphs()[3].font, line.baseFont());
}

TEST(TextLineLayout, OutlinesStandOnTheBaselineWithYUp)
{
    const TextLineLayout line(AttributedString(QStringLiteral("T ."), font("DejaVuSans", 100)), std::nullopt);
    ASSERT_EQ(line.glyphs().size(), 3u);
    const QRectF t = TextLineLayout::outline(line.glyphs()[0]).bounds();
    // DejaVu Sans's cap height is 0.729 em.
    EXPECT_NEAR(t.y(), 0.0, 0.5);
    EXPECT_NEAR(t.y() + t.height(), 72.9, 0.5);
    EXPECT_TRUE(TextLineLayout::outline(line.glyphs()[1]).isEmpty());
    EXPECT_FALSE(TextLineLayout::outline(line.glyphs()[2]).isEmpty());
}

TEST(TextLineLayout, EmptyTextHasNoGlyphs)
{
    const TextLineLayout line(AttributedString(), 100.0);
    EXPECT_TRUE(line.glyphs().empty());
    EXPECT_EQ(line.characterRange(), TextRange());
    EXPECT_GT(line.lineHeight(), 12.0);
}

// A paragraph's alignment places its line within the width.
TEST(TextLineLayout, TheParagraphStyleAlignsTheLine)
{
    TextAttributes attributes = font("DejaVuSans", 20);
    const qreal natural = TextLineLayout(AttributedString(QStringLiteral("Hi"), attributes), 300.0).glyphs()[0].x;
    struct Case
    {
        platform::TextAlignment alignment;
        qreal firstX; // relative to the free space of the line
    };
    const qreal lineWidth = TextLineLayout(AttributedString(QStringLiteral("Hi"), attributes), std::nullopt).glyphs()[1].x
        + TextLineLayout(AttributedString(QStringLiteral("Hi"), attributes), std::nullopt).glyphs()[1].advance;
    for (const Case &c : std::vector<Case> { { platform::TextAlignment::Left, 0.0 }, { platform::TextAlignment::Natural, 0.0 }, { platform::TextAlignment::Center, 0.5 }, { platform::TextAlignment::Right, 1.0 } }) {
        attributes.paragraphStyle = platform::ParagraphStyle { c.alignment };
        const TextLineLayout line(AttributedString(QStringLiteral("Hi"), attributes), 300.0);
        EXPECT_NEAR(line.glyphs()[0].x, natural + c.firstX * (300.0 - lineWidth), 0.5) << int(c.alignment);
    }
}

// All the lines of a text, laid out once, are the lines laid out one after
// the other from where each ends.
TEST(TextLineLayout, AllLinesAreTheFirstLinesOfTheRests)
{
    const QString string = QStringLiteral("The quick brown fox jumps over the lazy dog again and again");
    const AttributedString text(string, font("DejaVuSans", 14));
    const std::vector<TextLineLayout> lines = TextLineLayout::lines(text, 90.0);
    ASSERT_GT(lines.size(), 3u);
    qsizetype start = 0;
    for (const TextLineLayout &line : lines) {
        const TextLineLayout alone(text.attributedSubstring({ start, string.size() - start }), 90.0);
        EXPECT_EQ(line.characterRange(), (TextRange { start, alone.characterRange().length }));
        ASSERT_EQ(line.glyphs().size(), alone.glyphs().size());
        for (std::size_t i = 0; i < line.glyphs().size(); ++i) {
            EXPECT_EQ(line.glyphs()[i].characters.location, alone.glyphs()[i].characters.location + start);
            EXPECT_NEAR(line.glyphs()[i].x, alone.glyphs()[i].x, 1e-3);
        }
        start = line.characterRange().end();
    }
    EXPECT_EQ(start, string.size());
    // Laid out again, the kept lines come back the same.
    const std::vector<TextLineLayout> again = TextLineLayout::lines(text, 90.0);
    ASSERT_EQ(again.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(again[i].characterRange(), lines[i].characterRange());
        EXPECT_EQ(characterStarts(again[i]), characterStarts(lines[i]));
    }
}

// Qt makes a thread's fonts for that thread alone and ends them with it (a
// movie export lays its text out on rendering threads that end with it):
// lines laid out on a thread that has ended are laid out afresh on the
// next, and their glyphs draw there.
TEST(TextLineLayout, LinesOfAnEndedThreadAreLaidOutAgainWhereTheyAreDrawn)
{
    const AttributedString text(QStringLiteral("Laid out on a thread that ends"), font("DejaVuSans", 20));
    std::vector<TextLineLayout> elsewhere;
    const std::unique_ptr<QThread> thread(QThread::create([&] { elsewhere = TextLineLayout::lines(text, 400.0); }));
    thread->start();
    ASSERT_TRUE(thread->wait());
    elsewhere.clear();

    const std::vector<TextLineLayout> lines = TextLineLayout::lines(text, 400.0);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<platform::GlyphPlacement> placements;
    for (const platform::LineGlyph &glyph : lines[0].glyphs())
        placements.push_back({ glyph.font, glyph.glyph, QPointF(10 + glyph.x, 20), 0.0 });
    const std::unique_ptr<platform::BitmapContext> bitmap
        = platform::BitmapContext::create({ 420, 40 }, platform::BitmapFormat::PremultipliedARGB32);
    bitmap->drawGlyphs(placements, Qt::black);
    EXPECT_GT(pixelprobe::inkBounds(bitmap->makeImage(), 128).width(), 300);
}
