#include "platform/graphics/TextLineLayout.h"

#include "platform/graphics/FontNames.h"

#include <gtest/gtest.h>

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
