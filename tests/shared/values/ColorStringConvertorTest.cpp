/*
 * Checks the text form of colours. stringValue and colorWithString must undo each other in both
 * directions, from text to colour to text and from colour to text to colour, so a change to one
 * usually needs the other changed with it. The two readers treat bad input differently:
 * colorWithString gives no value, while colorWithHexString falls back to black, which a caller
 * can't tell from a real black.
 */
#include "shared/values/ColorStringConvertor.h"
#include "shared/values/NSColorFromHex.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;

TEST(ColorStringConvertor, writesFourBlankSeparatedDecimalsInRgbaOrder)
{
    // Whole components are written without a decimal point, and an opaque alpha is still written
    // out.
    EXPECT_EQ(ColorStringConvertor::stringValue(Color { 1, 0, 0, 1 }), QStringLiteral("1 0 0 1"));
    EXPECT_EQ(ColorStringConvertor::stringValue(Color { 0, 0.2, 0.6, 0.4 }), QStringLiteral("0 0.2 0.6 0.4"));
    EXPECT_EQ(ColorStringConvertor::stringValue(Color { 0.3, 0.2, 0.7, 1 }), QStringLiteral("0.3 0.2 0.7 1"));
}

// A document saved again without edits keeps its colour texts: what the
// writer makes, and the short decimals documents hold, read back and are
// written again character for character.
TEST(ColorStringConvertor, documentTextsAreWrittenBackExactly)
{
    // The writer has to use the fewest digits that read back as the same double. With a fixed
    // count of 17, 0.3 would grow into 0.29999999999999999; with 15, 0.30000000000000004 would
    // shrink to 0.3. The list also pins the sign of -0 and the two-digit exponent of 1e-07.
    const QStringList texts = {
        QStringLiteral("0.3 0.2 0.7 1"),
        QStringLiteral("0 0 0 0"),
        QStringLiteral("0.333333 0.666667 0.999 0.001"),
        QStringLiteral("0.99609375 0.5 0.109375 0.35"),
        QStringLiteral("1.5 -0.5 2 -1"),
        QStringLiteral("0.30000000000000004 0.1234567890123 12345.678 1e-07"),
        QStringLiteral("0.000123 255 -0 1"),
    };
    for (const QString &text : texts) {
        const std::optional<Color> color = ColorStringConvertor::colorWithString(text);
        // This must end the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(color) << text.toStdString();
        EXPECT_EQ(ColorStringConvertor::stringValue(*color), text);
    }
}

TEST(ColorStringConvertor, aWrittenColourReadsBackWithTheSameNumbers)
{
    // These values would lose bits in a shortened text. 0.1 + 0.2 is not the double 0.3, and 1e15
    // + 0.5 needs all 17 digits of 1000000000000000.5.
    const QList<Color> colors = {
        Color { 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 0.7 },
        Color { 255.0 / 256, 128.0 / 256, 0, 1 },
        Color { -0.25, 1.75, 1e-300, 0.5 },
        Color { 3.141592653589793, 2.718281828459045, 1.4142135623730951, 1 },
        Color { 0x1CB2FE / 65536.0, 1e15 + 0.5, -123456.789, 0.999999999999 },
    };
    for (const Color &color : colors) {
        const QString text = ColorStringConvertor::stringValue(color);
        const std::optional<Color> back = ColorStringConvertor::colorWithString(text);
        ASSERT_TRUE(back) << text.toStdString();
        EXPECT_EQ(*back, color) << text.toStdString();
    }
}

TEST(ColorStringConvertor, readsTheNumbersAsTheyStand)
{
    struct Case
    {
        const char *text;
        Color color;
    };
    // Extra blanks before, between and after the numbers are skipped, and a number may lack the
    // digits on one side of its point.
    const Case cases[] = {
        { "0.5 0.25 0 1", { 0.5, 0.25, 0, 1 } },
        { "  0.5  0.25 0 0.75 ", { 0.5, 0.25, 0, 0.75 } },
        { "1e-1 2.5E-1 .5 1.", { 0.1, 0.25, 0.5, 1 } },
        // Three numbers are an opaque colour.
        { "0.2 0.4 0.6", { 0.2, 0.4, 0.6, 1 } },
        // Components outside 0 to 1 are kept.
        { "1.5 -0.5 2 -1", { 1.5, -0.5, 2, -1 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorStringConvertor::colorWithString(QString::fromLatin1(c.text)), c.color) << c.text;
}

TEST(ColorStringConvertor, malformedTextsGiveNothing)
{
    // Three or four numbers separated by blanks are the only accepted form, so tabs, commas and
    // brackets fail. A decimal comma fails as well. 1e400 is beyond the range of a double and is
    // refused just like a written "inf".
    const QStringList texts = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("   "),
        QStringLiteral("0.5"),
        QStringLiteral("0.5 0.5"),
        QStringLiteral("0.1 0.2 0.3 0.4 0.5"),
        QStringLiteral("a b c d"),
        QStringLiteral("0.1 0.2 0.3 x"),
        QStringLiteral("0.1,0.2,0.3,0.4"),
        QStringLiteral("0.1, 0.2, 0.3, 0.4"),
        QStringLiteral("0,5 0,5 0,5 1"),
        QStringLiteral("0.1\t0.2 0.3 0.4"),
        QStringLiteral("[0.1 0.2 0.3 0.4]"),
        QStringLiteral("nan 0 0 1"),
        QStringLiteral("0 inf 0 1"),
        QStringLiteral("0 0 1e400 1"),
        QStringLiteral("0x10 0 0 1"),
        QStringLiteral("#FF0000"),
    };
    for (const QString &text : texts)
        EXPECT_FALSE(ColorStringConvertor::colorWithString(text)) << text.toStdString();
}

TEST(ColorStringConvertor, hexStringsFollowTheHexRule)
{
    // The leading "#" is optional, and digits may be in either case.
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("#FF8000")), NSColorFromHex(0xFF8000, 1.0));
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("1cb2fe")), NSColorFromHex(0x1CB2FE, 1.0));
    // Scanning stops at the first character that is no hexadecimal digit.
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("#12zz")), NSColorFromHex(0x12, 1.0));
    // A text that does not scan is black.
    for (const QString &text : { QString(), QStringLiteral("#"), QStringLiteral("xyz"), QStringLiteral("##FF") })
        EXPECT_EQ(ColorStringConvertor::colorWithHexString(text), NSColorFromHex(0, 1.0)) << text.toStdString();
    // More digits than 32 bits hold saturate.
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("123456789")),
              NSColorFromHex(0xFFFFFF, 1.0));
}

} // namespace
