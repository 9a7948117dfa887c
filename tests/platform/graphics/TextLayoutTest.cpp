/*
 * Measures styled text through TextLayout and checks its conversions to and from a text document
 * and from HTML, along with the font lookup that both depend on. Expected heights are mostly
 * ratios or differences between two measurements, so they hold without fixing the font's exact
 * metrics. dejaVu() supplies the attributes for the measured text, and the numbers assume that the
 * DejaVu fonts are installed.
 */
#include "platform/graphics/TextLayout.h"

#include "platform/graphics/FontNames.h"

#include <QFontInfo>
#include <cmath>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::LineBreakMode;
using platform::ParagraphStyle;
using platform::TextAlignment;
using platform::TextAttributes;
using platform::TextLayout;

namespace {

TextAttributes dejaVu(qreal size, ParagraphStyle style = {})
{
    TextAttributes attributes;
    attributes.font = platform::fontWithName(QStringLiteral("DejaVuSans"), size);
    attributes.paragraphStyle = style;
    return attributes;
}

// Has no line feed, so any line break in it comes from the width; the tests that take it as one
// line at width 10000 rely on that.
const QString kSentence = QStringLiteral("The quick brown fox jumps over the lazy dog");

} // namespace

TEST(TextLayout, PointSizesCountAsUnits)
{
    const QSizeF size = TextLayout::sizeForWidth(AttributedString(QStringLiteral("Hg"), dejaVu(20)), 1000);
    // One line of a 20-point font: its line height, a little above 20 units
    // (DejaVu's ascent plus descent is 1.164 em), never the 96-dpi 26.7.
    EXPECT_GT(size.height(), 20.0);
    // At 1.164 em the line is about 23.3 units high; a size converted at 96 dpi would give about
    // 31 and fail this bound.
    EXPECT_LT(size.height(), 25.0);
}

TEST(TextLayout, NarrowWidthsWrapIntoMoreLinesUnlessTheStyleKeepsOneLine)
{
    const AttributedString wrapping(kSentence, dejaVu(12));
    const qreal oneLine = TextLayout::sizeForWidth(wrapping, 10000).height();
    const qreal wrapped = TextLayout::sizeForWidth(wrapping, 60).height();
    EXPECT_GE(wrapped, 4 * oneLine);

    ParagraphStyle clipping;
    // With this mode the text stays on one line however narrow the width, so the height at 60 must
    // equal that of the unwrapped sentence.
    clipping.lineBreakMode = LineBreakMode::TruncatingTail;
    const AttributedString oneLiner(kSentence, dejaVu(12, clipping));
    EXPECT_DOUBLE_EQ(TextLayout::sizeForWidth(oneLiner, 60).height(), oneLine);

    // No width or no text gives an empty size, not the height of one blank line.
    EXPECT_EQ(TextLayout::sizeForWidth(wrapping, 0), QSizeF(0, 0));
    EXPECT_EQ(TextLayout::sizeForWidth(AttributedString(), 100), QSizeF(0, 0));
}

TEST(TextLayout, ParagraphAndLineSpacingAddToTheHeight)
{
    const qreal plain
        = TextLayout::sizeForWidth(AttributedString(QStringLiteral("a\nb"), dejaVu(12)), 500).height();
    ParagraphStyle spaced;
    // Two paragraphs have one gap between them, so 6 is added once and nothing follows the last
    // paragraph.
    spaced.paragraphSpacing = 6;
    const qreal withSpacing
        = TextLayout::sizeForWidth(AttributedString(QStringLiteral("a\nb"), dejaVu(12, spaced)), 500).height();
    // The spacing separates the two paragraphs.
    EXPECT_NEAR(withSpacing - plain, 6.0, 0.01);

    const AttributedString wrapped(kSentence, dejaVu(12));
    ParagraphStyle leading;
    leading.lineSpacing = 3;
    const AttributedString wrappedWithLeading(kSentence, dejaVu(12, leading));
    const qreal lineHeight = TextLayout::sizeForWidth(wrapped, 10000).height();
    const qreal wrappedHeight = TextLayout::sizeForWidth(wrapped, 120).height();
    // The line count is derived from the heights, so the check below does not depend on where the
    // words break. Unlike paragraph spacing, the last line counts too: 4 lines add 12, not 9.
    const qreal lines = std::round(wrappedHeight / lineHeight);
    ASSERT_GE(lines, 3);
    // Every line of the paragraph is followed by the extra space.
    EXPECT_NEAR(TextLayout::sizeForWidth(wrappedWithLeading, 120).height() - wrappedHeight,
                3 * lines, 0.01);
}

TEST(TextLayout, DocumentRoundTripKeepsStyles)
{
    TextAttributes first = dejaVu(14, { TextAlignment::Center, LineBreakMode::WordWrapping, 0, 0 });
    first.foregroundColor = QColor(10, 20, 30);
    first.underlineStyle = 1;
    // The last value is the paragraph spacing, checked after the round trip.
    TextAttributes second = dejaVu(9, { TextAlignment::Right, LineBreakMode::WordWrapping, 0, 4 });
    second.link = QStringLiteral("mailto:someone@example.org");

    AttributedString text(QStringLiteral("Title"), first);
    // The line feed that ends the title carries the second style, yet the title must come back
    // centred.
    text.append(AttributedString(QStringLiteral("\nbody"), second));

    const AttributedString back = TextLayout::attributedString(*TextLayout::textDocument(text));
    EXPECT_EQ(back.string(), text.string());
    const TextAttributes title = back.attributesAt(0);
    EXPECT_EQ(title.foregroundColor, first.foregroundColor);
    EXPECT_EQ(title.underlineStyle, 1);
    EXPECT_EQ(title.paragraphStyle->alignment, TextAlignment::Center);
    EXPECT_DOUBLE_EQ(title.font->pointSizeF(), 14);
    // The title takes 0 to 4 and the line feed 5, so 7 lies inside "body".
    const TextAttributes body = back.attributesAt(7);
    EXPECT_EQ(body.link, second.link);
    EXPECT_EQ(body.paragraphStyle->alignment, TextAlignment::Right);
    EXPECT_DOUBLE_EQ(body.paragraphStyle->paragraphSpacing, 4);
    EXPECT_DOUBLE_EQ(body.font->pointSizeF(), 9);
}

TEST(TextLayout, HtmlBecomesStyledText)
{
    // The input is UTF-8 bytes, \xc3\xa9 being é. In the resulting text "Bold" starts at 0, "and"
    // at 5 and "red" at 9, the positions probed below.
    const auto text = TextLayout::attributedStringFromHtml(
        QByteArrayLiteral("<p align=\"center\"><b>Bold</b> and <span style=\"color:#ff0000\">red</span> "
                          "\xc3\xa9t\xc3\xa9</p>"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("Bold and red \u00e9t\u00e9"));
    EXPECT_TRUE(text->attributesAt(0).font->bold());
    EXPECT_FALSE(text->attributesAt(5).font->bold());
    EXPECT_EQ(text->attributesAt(9).foregroundColor, QColor(Qt::red));
    EXPECT_EQ(text->attributesAt(0).paragraphStyle->alignment, TextAlignment::Center);

    // These bytes can't occur in UTF-8, and the result is no text at all, not text with
    // replacement characters.
    EXPECT_FALSE(TextLayout::attributedStringFromHtml(QByteArrayLiteral("<p>\xff\xfe</p>")));
}

TEST(FontNames, StoredNamesFindInstalledFamiliesAndStyles)
{
    // QFontInfo tells the font that was matched, whereas QFont repeats what was asked for, so this
    // shows that the stored name reaches an installed face.
    const QFontInfo bold(platform::fontWithName(QStringLiteral("DejaVuSans-Bold"), 13));
    EXPECT_EQ(bold.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(bold.bold());
    EXPECT_DOUBLE_EQ(platform::fontWithName(QStringLiteral("DejaVuSans-Bold"), 13).pointSizeF(), 13);

    const QFontInfo plain(platform::fontWithName(QStringLiteral("DejaVu Sans"), 12));
    EXPECT_EQ(plain.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(plain.bold());

    // For a face that isn't installed the family asked for is kept, without the style after the
    // hyphen.
    EXPECT_EQ(platform::fontWithName(QStringLiteral("NoSuchFace-Regular"), 14).family(),
              QStringLiteral("NoSuchFace"));
}

// The natural size: as wide as the longest line, lines only at line feeds.
TEST(TextLayout, NaturalSizeIsTheLongestLine)
{
    const QSizeF one = TextLayout::naturalSize(AttributedString(kSentence, dejaVu(12)));
    const QSizeF two = TextLayout::naturalSize(AttributedString(kSentence + QStringLiteral("\nshort"), dejaVu(12)));
    EXPECT_GT(one.width(), 150.0);
    EXPECT_LT(one.width(), 400.0);
    // "short" is narrower than the sentence, so the second line adds height but no width.
    EXPECT_NEAR(two.width(), one.width(), 1.0);
    EXPECT_NEAR(two.height(), 2 * one.height(), 1.0);
    EXPECT_LT(TextLayout::naturalSize(AttributedString(QStringLiteral("1"), dejaVu(12))).width(), 15.0);
    EXPECT_EQ(TextLayout::naturalSize(AttributedString()), QSizeF(0, 0));
}
