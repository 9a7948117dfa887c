/*
 * Feeds small RTF documents to RtfReader and checks the characters and attributes that come out.
 * Most go through read(), where a refusal counts as a failure; the test of damaged input calls the
 * reader itself, since refusal is one of its expected results. Attributes are looked up by
 * character position, so those checks depend on the text having come out right first.
 */
#include "platform/graphics/RtfReader.h"

#include "platform/graphics/FontNames.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::RtfReader;
using platform::TextAlignment;
using platform::TextAttributes;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value. After
// a refusal the caller goes on with an empty string.
AttributedString read(const QByteArray &rtf)
{
    platform::Result<AttributedString> text = RtfReader::attributedStringFromRtf(rtf);
    EXPECT_TRUE(text) << rtf.constData();
    return text ? text.value() : AttributedString();
}

// Turns a missing colour into a word, so that it can be compared and printed like the others. The
// name holds red, green and blue but not alpha.
QString colourName(const std::optional<QColor> &colour)
{
    return colour ? colour->name() : QStringLiteral("none");
}

} // namespace

// Text as the other platform's text system writes it: its header words, a
// font table of PostScript names, both colour tables (the expanded one
// wins), tab stops and paragraph words, code-page and Unicode escapes.
TEST(RtfReader, ReadsTheOtherPlatformsForm)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n"
                           "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;"
                           "\\f1\\fnil\\fcharset0 DejaVuSans-Bold;}\n"
                           "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green38\\blue0;\\red0\\green0\\blue255;}\n"
                           "{\\*\\expandedcolortbl;;\\csgenericrgb\\c100000\\c14902\\c0;\\cssrgb\\c0\\c0\\c100000;}\n"
                           "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
                           "\\pard\\tx566\\tx1133\\pardirnatural\\qc\\partightenfactor0\n"
                           "\n"
                           "\\f0\\fs48 \\cf2 Caf\\'e9 \\uc0\\u8364  \\u27700 \\\n"
                           "\\f1\\b \\cf3 \\ul\\ulc2 bold\\ulnone  \\strike\\strikec2 gone\\strike0\\striked0  "
                           "\\outl0\\strokewidth-40 \\strokec3 ringed}";
    const AttributedString text = read(rtf);
    EXPECT_EQ(text.string(), QStringLiteral("Caf\u00e9 \u20ac \u6c34\nbold gone ringed"));

    const TextAttributes first = text.attributesAt(0);
    ASSERT_TRUE(first.font);
    // \fs counts half points, so 48 is 24 points.
    EXPECT_DOUBLE_EQ(first.font->pointSizeF(), 24.0);
    EXPECT_FALSE(QFontInfo(*first.font).bold());
    // \cf2 is the third entry, as the empty one before the first semicolon is number 0. Its green
    // of 14902 in 100000 is 38 of 255, or hexadecimal 26.
    EXPECT_EQ(colourName(first.foregroundColor), QStringLiteral("#ff2600"));
    ASSERT_TRUE(first.paragraphStyle);
    EXPECT_EQ(first.paragraphStyle->alignment, TextAlignment::Center);

    const TextAttributes bold = text.attributesAt(text.string().indexOf(u"bold"));
    // The bold face comes from the font table's PostScript name, which has to be resolved to a
    // family and a weight.
    EXPECT_EQ(QFontInfo(*bold.font).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(QFontInfo(*bold.font).bold());
    EXPECT_EQ(bold.underlineStyle, 1);
    EXPECT_EQ(colourName(bold.underlineColor), QStringLiteral("#ff2600"));
    EXPECT_EQ(colourName(bold.foregroundColor), QStringLiteral("#0000ff"));

    const TextAttributes gone = text.attributesAt(text.string().indexOf(u"gone"));
    EXPECT_FALSE(gone.underlineStyle);
    EXPECT_EQ(gone.strikethroughStyle, 1);
    EXPECT_EQ(colourName(gone.strikethroughColor), QStringLiteral("#ff2600"));

    const TextAttributes ringed = text.attributesAt(text.string().indexOf(u"ringed"));
    EXPECT_FALSE(ringed.strikethroughStyle);
    // The width is written in twentieths: -40 / 20 = -2, with the sign kept.
    EXPECT_EQ(ringed.strokeWidth, -2.0);
    EXPECT_EQ(colourName(ringed.strokeColor), QStringLiteral("#0000ff"));
}

// Escapes and the characters they stand for, in the forms writers use.
TEST(RtfReader, EscapesBecomeTheirCharacters)
{
    struct Case
    {
        QByteArray rtf;
        QString text;
    };
    const std::vector<Case> cases {
        { "{\\rtf1 a\\\\b\\{c\\}d\\tab e\\~f\\-g\\_h}", QStringLiteral("a\\b{c}d\te\u00a0f\u00adg\u2011h") },
        { "{\\rtf1 one\\par two\\line three\\\r\nfour}", QStringLiteral("one\ntwo\nthree\nfour") },
        { "{\\rtf1\\uc1\\u1046?\\u1078?\\u-3913?}", QStringLiteral("\u0416\u0436\uf0b7") },
        { "{\\rtf1\\uc2\\u20320\\'c4\\'e3\\u22909\\'ba\\'c3!}", QStringLiteral("\u4f60\u597d!") },
        { "{\\rtf1\\uc1\\u55357?\\u56832?}", QStringLiteral("\U0001F600") },
        { "{\\rtf1{\\uc3 \\u233 xyz}skipped none}", QStringLiteral("\u00e9skipped none") },
        { "{\\rtf1\\ansi\\ansicpg1252 \\'93quoted\\'94 \\'80}", QStringLiteral("\u201cquoted\u201d \u20ac") },
        { "{\\rtf1\\mac \\'8e\\'a5}", QStringLiteral("\u00e9\u2022") },
        { "{\\rtf1 \\lquote a\\rquote  \\ldblquote b\\rdblquote  c\\emdash d\\endash e\\bullet}",
          QStringLiteral("\u2018a\u2019 \u201cb\u201d c\u2014d\u2013e\u2022") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf.constData());
        EXPECT_EQ(read(c.rtf).string(), c.text);
    }
}

// Non-Latin text in a font of its own character set: the font's code page
// decodes its hexadecimal escapes.
TEST(RtfReader, FontCharacterSetsChooseTheCodePage)
{
    // Character set 204 is Cyrillic, code page 1251, where cf f0 e8 spell three Cyrillic letters;
    // the document's own page 1252 would read the first as Ï. Changing to \f1 must bring 1252 back
    // for e9.
    const AttributedString text
        = read("{\\rtf1\\ansi{\\fonttbl\\f0\\fnil\\fcharset204 DejaVuSans;\\f1\\fnil\\fcharset0 DejaVuSans;}"
               "\\f0 \\'cf\\'f0\\'e8\\f1  \\'e9}");
    EXPECT_EQ(text.string(), QStringLiteral("\u041f\u0440\u0438 \u00e9"));
}

// Destinations that hold no text of the document are skipped whole; the
// result of a field is text.
TEST(RtfReader, SkipsDestinationsThatAreNotText)
{
    // \info, \stylesheet and \pict carry no \* mark, so the reader has to know them by name, while
    // the unknown destination is skipped because of its mark. \bin4 takes the next four bytes as
    // data, braces included.
    const AttributedString text
        = read("{\\rtf1{\\info{\\title Secret}{\\author Someone}}{\\*\\generator Writer 1.0;}"
               "{\\stylesheet{\\s0 Normal;}}{\\*\\listtable{\\list{\\listlevel x}}}"
               "Visible {\\*\\unknowndestination hidden} "
               "{\\field{\\*\\fldinst{HYPERLINK \"http://example.org\"}}{\\fldrslt link}}"
               "{\\pict\\pngblip 89504e47}{\\bin4 {}{}}end}");
    // The two spaces stand on either side of the hidden group; skipping it must not swallow
    // either.
    EXPECT_EQ(text.string(), QStringLiteral("Visible  linkend"));
}

// \plain and \pard return to the defaults; groups restore what they changed.
TEST(RtfReader, GroupsAndResetsScopeTheFormatting)
{
    // The runs start at 0 (bold), 4 (both), 8 (plain) and 14 (left), which are the positions
    // looked up below.
    const AttributedString text = read("{\\rtf1{\\fonttbl\\f0\\fnil DejaVuSans;}\\f0\\fs30\\qr\\b bold{\\i both}"
                                       "\\plain plain\\par\\pard left}");
    EXPECT_EQ(text.string(), QStringLiteral("boldbothplain\nleft"));
    EXPECT_TRUE(QFontInfo(*text.attributesAt(0).font).bold());
    EXPECT_FALSE(QFontInfo(*text.attributesAt(0).font).italic());
    // The inner group adds italic to what it inherits; closing it takes the italic away again.
    EXPECT_TRUE(QFontInfo(*text.attributesAt(4).font).italic());
    EXPECT_FALSE(QFontInfo(*text.attributesAt(8).font).bold());
    // Without \fs the size is RTF's default of 24 half points.
    EXPECT_DOUBLE_EQ(text.attributesAt(8).font->pointSizeF(), 12.0);
    // \plain resets characters and leaves the paragraph alone, so the alignment to the right lasts
    // until \pard.
    EXPECT_EQ(text.attributesAt(8).paragraphStyle->alignment, TextAlignment::Right);
    EXPECT_FALSE(text.attributesAt(14).paragraphStyle);
}

// Damaged RTF reads as far as it goes; only what is not RTF at all, or
// nests without end, is refused.
TEST(RtfReader, DamagedInputReadsOrIsRefused)
{
    struct Case
    {
        QByteArray rtf;
        std::optional<QString> text; // nothing: refused
    };
    const std::vector<Case> cases {
        { "", std::nullopt },
        { "plain words", std::nullopt },
        { "{\\rt", std::nullopt },
        { QByteArray(300, '{').prepend("{\\rtf1"), std::nullopt },
        { "{\\rtf1 never closed", QStringLiteral("never closed") },
        { "{\\rtf1 closed} trailing {junk}", QStringLiteral("closed") },
        { "{\\rtf1 a\\", QStringLiteral("a") },
        { "{\\rtf1 a\\'", QStringLiteral("a") },
        { "{\\rtf1 a\\'4", QStringLiteral("a\u0004") },
        { "{\\rtf1\\cf99999999999999 \\f-7\\fs-5 \\u99999999 ?x}", QStringLiteral("\ufffdx") },
        { "{\\rtf1{\\colortbl;\\red300\\green-4;}\\cf1 c}", QStringLiteral("c") },
        { "{\\rtf1{\\fonttbl{\\f0 Unclosed font", QString() },
        { "{\\rtf1 \\bin999999 gone}", QString() },
        { "  \n{\\rtf1 leading blanks}", QStringLiteral("leading blanks") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf.left(40).constData());
        const platform::Result<AttributedString> text = RtfReader::attributedStringFromRtf(c.rtf);
        // Both sides must agree on acceptance before the text is touched, since the expected text
        // is dereferenced in the accepted branch.
        ASSERT_EQ(text.ok(), c.text.has_value());
        if (text)
            EXPECT_EQ(text->string(), *c.text);
        else
            EXPECT_EQ(text.error().domain(), platform::kRtfReaderErrorDomain);
    }
    // Sizes beyond any font's are made at the largest.
    EXPECT_DOUBLE_EQ(read("{\\rtf1\\fs99999999999 big}").attributesAt(0).font->pointSizeF(), platform::kLargestFontSize);
    // A colour the table lacks reads as none.
    EXPECT_FALSE(read("{\\rtf1{\\colortbl;\\red300\\green-4;}\\cf5 c}").attributesAt(0).foregroundColor);
    // Components are brought into range: 300 becomes 255, -4 becomes 0, and the blue that was left
    // out counts as 0.
    EXPECT_EQ(colourName(read("{\\rtf1{\\colortbl;\\red300\\green-4;}\\cf1 c}").attributesAt(0).foregroundColor),
              QStringLiteral("#ff0000"));
}
