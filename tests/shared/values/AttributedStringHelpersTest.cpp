/*
 * Checks the default paragraph style and the conversion of HTML bytes to attributed text, where
 * the caller's alignment and the product font replace what the markup asks for, except that bold
 * text keeps its own font size.
 */
#include "shared/values/AttributedStringHelpers.h"

#include <gtest/gtest.h>

using platform::TextAlignment;

TEST(AttributedStringHelpers, DefaultParagraphStyleSpacesParagraphsBySix)
{
    const platform::ParagraphStyle style = defaultParaStyle(QFont());
    EXPECT_EQ(style.alignment, TextAlignment::Justified);
    EXPECT_EQ(style.lineBreakMode, platform::LineBreakMode::WordWrapping);
    EXPECT_EQ(style.lineSpacing, 0);
    EXPECT_EQ(style.paragraphSpacing, 6);
    EXPECT_EQ(defaultParaStyle(QFont(), TextAlignment::Right).alignment, TextAlignment::Right);
}

TEST(AttributedStringHelpers, HtmlTakesTheProductFaceButKeepsBoldFaces)
{
    // The markup asks for 30 points and, in its second paragraph, for right alignment, so that
    // each override has something to replace.
    const auto text = getAttributedString(
        QByteArrayLiteral("<p style=\"font-size:30pt\">Plain <b>strong</b></p><p align=\"right\">next</p>"),
        TextAlignment::Center);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("Plain strong\nnext"));

    const platform::TextAttributes plain = text->attributesAt(0);
    EXPECT_EQ(plain.font->family(), QStringLiteral("Kanit"));
    EXPECT_DOUBLE_EQ(plain.font->pointSizeF(), 14);
    EXPECT_EQ(*plain.paragraphStyle, defaultParaStyle(QFont(), TextAlignment::Center));

    // "Plain " fills positions 0 to 5, so 7 lies inside "strong". With the line break at 12,
    // position 14 further down lies inside "next".
    const platform::TextAttributes strong = text->attributesAt(7);
    EXPECT_TRUE(strong.font->bold());
    EXPECT_DOUBLE_EQ(strong.font->pointSizeF(), 30);
    EXPECT_EQ(*strong.paragraphStyle, defaultParaStyle(QFont(), TextAlignment::Center));

    EXPECT_EQ(text->attributesAt(14).paragraphStyle->alignment, TextAlignment::Center)
        << "every paragraph takes the given alignment";
}

TEST(AttributedStringHelpers, TextThatIsNotUtf8GivesNothing)
{
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte.
    EXPECT_FALSE(getAttributedString(QByteArrayLiteral("\xc3\x28"), TextAlignment::Left));
}
