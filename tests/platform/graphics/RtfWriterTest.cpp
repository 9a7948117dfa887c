/*
 * Checks that text written by RtfWriter comes back from RtfReader with the same characters and
 * look. Most tests go through roundTrip(), so a fault in either class can make them fail; two
 * tests also search the bytes themselves, for what a reader that shares the writer's habits would
 * not reveal. The last test feeds each written document back in, to catch names that change from
 * one save to the next.
 */
#include "platform/graphics/RtfWriter.h"

#include "platform/graphics/FontNames.h"
#include "platform/graphics/RtfReader.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::RtfReader;
using platform::RtfWriter;
using platform::TextAlignment;
using platform::TextAttributes;
using platform::TextRange;

namespace {

// Sets the font and nothing else, so the other attributes must still be absent after reading.
TextAttributes plain(const char *font, qreal size)
{
    TextAttributes attributes;
    attributes.font = platform::fontWithName(QString::fromLatin1(font), size);
    return attributes;
}

// A refusal is reported together with the RTF that caused it, and the caller goes on with an empty
// string.
AttributedString roundTrip(const AttributedString &text)
{
    const QByteArray rtf = RtfWriter::rtfFromAttributedString(text);
    platform::Result<AttributedString> read = RtfReader::attributedStringFromRtf(rtf);
    EXPECT_TRUE(read) << rtf.constData();
    return read ? read.value() : AttributedString();
}

// The name includes alpha, so a colour that came back with another opacity would show.
QString argbName(const std::optional<QColor> &colour)
{
    return colour ? colour->name(QColor::HexArgb) : QStringLiteral("none");
}

// The attributes the writer keeps, compared as they are drawn.
void expectSameLook(const TextAttributes &read, const TextAttributes &written)
{
    // An ASSERT leaves this function alone and the calling test goes on. The written attributes
    // must have a font, as theirs is dereferenced unchecked.
    ASSERT_TRUE(read.font);
    // Faces are compared as resolved, because the same face can be described as a family with a
    // bold flag or by the name of the bold face, and the two QFont objects would then differ.
    const QFontInfo readFace(*read.font);
    const QFontInfo writtenFace(*written.font);
    EXPECT_EQ(readFace.family(), writtenFace.family());
    EXPECT_EQ(readFace.bold(), writtenFace.bold());
    EXPECT_EQ(readFace.italic(), writtenFace.italic());
    EXPECT_DOUBLE_EQ(read.font->pointSizeF(), written.font->pointSizeF());
    EXPECT_EQ(argbName(read.foregroundColor), argbName(written.foregroundColor));
    EXPECT_EQ(read.underlineStyle, written.underlineStyle);
    EXPECT_EQ(argbName(read.underlineColor), argbName(written.underlineColor));
    EXPECT_EQ(read.strikethroughStyle, written.strikethroughStyle);
    EXPECT_EQ(argbName(read.strikethroughColor), argbName(written.strikethroughColor));
    EXPECT_EQ(read.strokeWidth, written.strokeWidth);
    EXPECT_EQ(argbName(read.strokeColor), argbName(written.strokeColor));
    // Having a paragraph style is compared apart from its alignment, so a style read where none
    // was written is noticed.
    EXPECT_EQ(read.paragraphStyle.has_value(), written.paragraphStyle.has_value());
    if (read.paragraphStyle && written.paragraphStyle) {
        EXPECT_EQ(read.paragraphStyle->alignment, written.paragraphStyle->alignment);
    }
}

} // namespace

// Every attribute the subset carries comes back from what the writer wrote,
// run by run.
TEST(RtfWriter, EveryAttributeOfTheSubsetReadsBack)
{
    struct Case
    {
        const char *name;
        std::function<void(TextAttributes &)> change;
    };
    // Each case changes one feature of a plain 12-point run, so a failure names the feature. 13.5
    // points is included because RTF counts half points: it is the whole number 27 there, and
    // rounding to full points would lose it.
    const std::vector<Case> cases {
        { "font and size", [](TextAttributes &a) { a.font = platform::fontWithName(QStringLiteral("DejaVuSerif"), 31); } },
        { "half-point size", [](TextAttributes &a) { a.font->setPointSizeF(13.5); } },
        { "bold", [](TextAttributes &a) { a.font->setBold(true); } },
        { "italic", [](TextAttributes &a) { a.font->setItalic(true); } },
        { "bold italic face", [](TextAttributes &a) { a.font = platform::fontWithName(QStringLiteral("DejaVuSans-BoldOblique"), 18); } },
        { "colour", [](TextAttributes &a) { a.foregroundColor = QColor(255, 38, 0); } },
        { "underline", [](TextAttributes &a) { a.underlineStyle = 1; } },
        { "underline colour", [](TextAttributes &a) {
             a.underlineStyle = 1;
             // Given along with the style, since the colour has its own control word and must
             // return as well as the line.
             a.underlineColor = QColor(0, 0, 255);
         } },
        { "strike-through", [](TextAttributes &a) { a.strikethroughStyle = 1; } },
        { "strike-through colour", [](TextAttributes &a) {
             a.strikethroughStyle = 1;
             a.strikethroughColor = QColor(0, 128, 0);
         } },
        { "outline", [](TextAttributes &a) {
             // The sign has to survive as well as the amount: it is negative here and positive in
             // the next case.
             a.strokeWidth = -3.0;
             a.strokeColor = QColor(10, 20, 30);
         } },
        { "stroke only", [](TextAttributes &a) { a.strokeWidth = 2.0; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextAttributes styled = plain("DejaVuSans", 12);
        c.change(styled);
        // The plain text on both sides shows that the feature starts where it should and is
        // switched off afterwards.
        AttributedString text(QStringLiteral("before "), plain("DejaVuSans", 12));
        text.append(AttributedString(QStringLiteral("styled"), styled));
        text.append(AttributedString(QStringLiteral(" after"), plain("DejaVuSans", 12)));
        const AttributedString read = roundTrip(text);
        ASSERT_EQ(read.string(), text.string());
        TextRange range;
        expectSameLook(read.attributesAt(8, &range), styled);
        // "before " has 7 characters and "styled" 6, so the run is exactly {7, 6}. A longer one
        // would mean the feature leaked into its neighbours, a shorter one that the run was split.
        EXPECT_EQ(range, (TextRange { 7, 6 }));
        expectSameLook(read.attributesAt(0), plain("DejaVuSans", 12));
        // Position 14 lies in " after", which starts at 13.
        expectSameLook(read.attributesAt(14), plain("DejaVuSans", 12));
    }
}

// Each paragraph keeps its own alignment; text without a paragraph style
// reads back without one.
TEST(RtfWriter, ParagraphsKeepTheirAlignment)
{
    // Natural is listed too: a style that asks for it must stay distinct from having no style.
    const std::vector<TextAlignment> alignments { TextAlignment::Left, TextAlignment::Right, TextAlignment::Center,
                                                  TextAlignment::Justified, TextAlignment::Natural };
    AttributedString text;
    for (std::size_t i = 0; i < alignments.size(); ++i) {
        TextAttributes attributes = plain("DejaVuSans", 12);
        attributes.paragraphStyle = platform::ParagraphStyle { alignments[i] };
        text.append(AttributedString(QStringLiteral("line %1\n").arg(i), attributes));
    }
    text.append(AttributedString(QStringLiteral("last"), plain("DejaVuSans", 12)));
    const AttributedString read = roundTrip(text);
    ASSERT_EQ(read.string(), text.string());
    for (std::size_t i = 0; i < alignments.size(); ++i) {
        SCOPED_TRACE(int(i));
        const TextAttributes attributes = read.attributesAt(qsizetype(i) * 7);
        ASSERT_TRUE(attributes.paragraphStyle);
        EXPECT_EQ(attributes.paragraphStyle->alignment, alignments[i]);
    }
    // The last paragraph has no style and follows one that has, so the writer must reset the
    // alignment and not let it carry over.
    EXPECT_FALSE(read.attributesAt(read.length() - 1).paragraphStyle);
}

// Characters that RTF writes as escapes come back as they were.
TEST(RtfWriter, EscapedCharactersReadBack)
{
    // Backslash and braces are RTF's own syntax, the emoji takes two sixteen-bit units, and the
    // closing line break must not be dropped or doubled. Empty text still has to give a document
    // that the reader accepts.
    const QStringList texts { QStringLiteral("back\\slash {braces} and\ttab"),
                              QStringLiteral("Caf\u00e9 \u20ac \u00fc\u00df"), QStringLiteral("\u6c34\u3068\u6cb9 \u0416\u0437\u0431"),
                              QStringLiteral("emoji \U0001F600 end"), QStringLiteral("two\nparagraphs\n"), QStringLiteral("") };
    for (const QString &string : texts) {
        SCOPED_TRACE(string.toStdString());
        const AttributedString read = roundTrip(AttributedString(string, plain("DejaVuSans", 14)));
        EXPECT_EQ(read.string(), string);
    }
}

// The writer's output is plain ASCII in the form the other platform reads.
TEST(RtfWriter, WritesAsciiWithTablesFirst)
{
    TextAttributes red = plain("DejaVuSans-Bold", 20);
    red.foregroundColor = QColor(255, 0, 0);
    red.paragraphStyle = platform::ParagraphStyle { TextAlignment::Center };
    const QByteArray rtf = RtfWriter::rtfFromAttributedString(AttributedString(QStringLiteral("\u00e9t\u00e9"), red));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // The face is named in the font table and \b is written as well, as the run checked below
    // shows.
    EXPECT_TRUE(rtf.contains("{\\fonttbl\\f0\\fnil\\fcharset0 DejaVuSans-Bold;}"));
    // The empty first entry is number 0, so red becomes number 1 and is chosen with \cf1.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;}"));
    // Here components run to 100000, so 255 is written as 100000.
    EXPECT_TRUE(rtf.contains("{\\*\\expandedcolortbl;\\csgenericrgb\\c100000\\c0\\c0;}"));
    EXPECT_TRUE(rtf.contains("\\pard\\qc"));
    EXPECT_TRUE(rtf.contains("\\f0\\b\\fs40\\cf1 \\u233 t\\u233 }"));
    // char may be signed, and a byte above 0x7f would then be negative and pass; the cast makes it
    // count as 128 or more.
    for (const char c : rtf)
        EXPECT_LT(uchar(c), 0x80);
}

// A family the desktop does not know is written by its name and read back
// as it was; a semicolon in it would end the font table's entry and a tab
// would be dropped, so both are escaped.
TEST(RtfWriter, FontNamesKeepTheirSemicolons)
{
    TextAttributes attributes;
    // Built directly as a QFont so that the family holds exactly this string.
    attributes.font = QFont(QStringLiteral("No;Such\tFace"), 12);
    const QByteArray rtf
        = RtfWriter::rtfFromAttributedString(AttributedString(QStringLiteral("text"), attributes));
    // 3b and 09 are the hexadecimal codes of the semicolon and the tab. An escape takes exactly
    // two digits, so the letters after it stay part of the name.
    EXPECT_TRUE(rtf.contains("\\f0\\fnil\\fcharset0 No\\'3bSuch\\'09Face;}")) << rtf.constData();
    const AttributedString read = roundTrip(AttributedString(QStringLiteral("text"), attributes));
    EXPECT_EQ(read.string(), QStringLiteral("text"));
    ASSERT_TRUE(read.attributesAt(0).font);
    // family() gives the name asked for; QFontInfo would give whatever face stands in for it.
    EXPECT_EQ(read.attributesAt(0).font->family(), QStringLiteral("No;Such\tFace"));
}

// A font name read is written again at every save: an installed face by its
// PostScript name, a face that is not installed whole, however many dashes
// its name holds.
TEST(RtfWriter, FontNamesSurviveEverySave)
{
    struct Case
    {
        const char *read;
        const char *written;
    };
    // "DejaVu Sans Mono" goes in as a family name with spaces and comes out as its PostScript
    // name. "No Such Face" has no such name to change to, so it keeps its spaces.
    const Case cases[] = {
        { "DejaVuSans", "DejaVuSans" },
        { "DejaVuSerif-BoldItalic", "DejaVuSerif-BoldItalic" },
        { "DejaVu Sans Mono", "DejaVuSansMono" },
        { "Kanit", "Kanit" },
        { "Kanit-Regular", "Kanit-Regular" },
        { "A-B-C", "A-B-C" },
        { "No-Such-Face-BoldItalic", "No-Such-Face-BoldItalic" },
        { "-Leading", "-Leading" },
        { "Trailing-", "Trailing-" },
        { "No Such Face", "No Such Face" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.read);
        QByteArray rtf = QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil ") + c.read + ";}\\f0\\fs30 x}";
        // The closing semicolon is part of the search, so a name with something added, such as
        // "Kanit-Regular" for "Kanit", does not match.
        const QByteArray table = QByteArray("{\\fonttbl\\f0\\fnil\\fcharset0 ") + c.written + ";}";
        // Each output is the next input, so a name that loses or gains a piece at each save is
        // caught even when the first save is right.
        for (int save = 1; save <= 3; ++save) {
            const platform::Result<AttributedString> read = RtfReader::attributedStringFromRtf(rtf);
            ASSERT_TRUE(read) << rtf.constData();
            rtf = RtfWriter::rtfFromAttributedString(read.value());
            EXPECT_TRUE(rtf.contains(table))
                << "save " << save << ": " << rtf.constData();
            // The size must hold as well. No colour word comes between it and the text, because
            // the source sets no colour.
            EXPECT_TRUE(rtf.contains("\\fs30 x")) << "save " << save << ": " << rtf.constData();
        }
    }
}
