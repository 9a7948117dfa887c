/*
 * Checks the text style record and the stored form of rich text that goes with it. The record is
 * loaded from XML attributes, from a flat dictionary or from an attributed string, and the tests
 * compare it with what serializeWithObject writes. Its setters report to an owner, played here by
 * a RecordingOwner that logs the changed keys and holds the undo manager. The stored rich text is
 * RTF followed by an "alpha{length:alpha,}" block, and the last two tests cover writing it,
 * reading it and reading damaged forms of it. Each record is declared after the owner it points
 * to, so the owner outlives it.
 */
#include "shared/annotations/KLTextAttributes.h"

#include "TextTestSupport.h"

#include "shared/annotations/AttributedStringData.h"

#include "platform/foundation/StringValues.h"
#include "platform/foundation/XmlParser.h"
#include "platform/graphics/FontNames.h"
#include "platform/graphics/RtfWriter.h"

#include <QFontInfo>
#include <QRegularExpression>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

using platform::AttributedString;
using platform::Color;
using platform::TextAttributes;

// The attributes of an element as the other platform writes them, in the
// order this program writes them.
const platform::XmlAttributes kStoredAttributes {
    { QStringLiteral("kTextStrokeColorKey"), QStringLiteral("0 0 1 1") },
    { QStringLiteral("kTextStrikeColorKey"), QStringLiteral("0 1 0 1") },
    { QStringLiteral("kTextUnderLineColorKey"), QStringLiteral("1 0 0 1") },
    { QStringLiteral("kTextShadowColorKey"), QStringLiteral("0.5 0.5 0.5 1") },
    { QStringLiteral("kTextShadowBlurkey"), QStringLiteral("3.000000") },
    { QStringLiteral("kTextShadowHorizontalOffsetKey"), QStringLiteral("2.000000") },
    { QStringLiteral("kTextShadowVerticalOffsetKey"), QStringLiteral("-2.000000") },
    { QStringLiteral("kTextShadowOpacityKey"), QStringLiteral("0.600000") },
    { QStringLiteral("TextColor"), QStringLiteral("1 0.5 0 1") },
    { QStringLiteral("kTextDisplayTypeKey"), QStringLiteral("2") },
    { QStringLiteral("kFontXRadiusKey"), QStringLiteral("80") },
    { QStringLiteral("kFontYRadiusKey"), QStringLiteral("-30.5") },
    { QStringLiteral("kTextStyleKey"), QStringLiteral("17") },
    { QStringLiteral("kFontWeight"), QStringLiteral("2") },
    { QStringLiteral("kFontAlignmentKey"), QStringLiteral("1") },
    { QStringLiteral("kFontSizeKey"), QStringLiteral("36") },
    { QStringLiteral("kFontNameKey"), QStringLiteral("DejaVuSans-Bold") },
    { QStringLiteral("TextVersionKey"), QStringLiteral("2.0") },
};

// Serialises the record into a fresh element and returns its attributes, so a test can compare
// them with kStoredAttributes or load them into another record.
platform::XmlAttributes written(const KLTextAttributes &record)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element element = writer.createElement(QStringLiteral("AnnotationProperty"));
    record.serializeWithObject(writer, element);
    return element->attributes();
}

// An empty result means that the character has no colour at all, which is different from a colour
// with alpha 0.
std::optional<qreal> alphaAt(const AttributedString &text, qsizetype index)
{
    const std::optional<QColor> colour = text.attributesAt(index).foregroundColor;
    return colour ? std::optional<qreal>(colour->alphaF()) : std::nullopt;
}

TextAttributes coloured(const QColor &colour)
{
    TextAttributes attributes;
    attributes.font = platform::fontWithName(QStringLiteral("DejaVuSans"), 12);
    attributes.foregroundColor = colour;
    return attributes;
}

} // namespace

// Every value of a stored element comes back into the element this program
// writes, under the same names and in the same order, the user's alignment
// and decoration colours among them.
TEST(KLTextAttributes, StoredAttributesReadAndWriteBackExactly)
{
    texttest::RecordingOwner owner;
    KLTextAttributes record(&owner);
    record.loadAttributes(kStoredAttributes);
    EXPECT_EQ(record.alignment(), 1);
    EXPECT_EQ(record.textType(), KLTextAttributes::kCurvedText);
    EXPECT_EQ(record.textYRadius(), -30.5);
    EXPECT_EQ(record.fontSize(), 36);
    EXPECT_EQ(record.underLineColor(), (Color { 1, 0, 0, 1 }));
    EXPECT_EQ(record.strikeColor(), (Color { 0, 1, 0, 1 }));
    EXPECT_EQ(record.textColor(), (Color { 1, 0.5, 0, 1 }));
    ASSERT_TRUE(record.textFont());
    EXPECT_TRUE(QFontInfo(*record.textFont()).bold());
    EXPECT_EQ(written(record), kStoredAttributes);
}

// Sizes are stored as single-precision numbers: one beyond their range is
// read as the largest and written as a number, never as "inf".
TEST(KLTextAttributes, FontSizesBeyondTheStoredRangeAreClamped)
{
    // A float reaches about 3.4028e38, so 1e39 is cut to that limit while 3.4e38 still fits. The
    // lower limit is the same number negated, as the case −1e300 shows.
    const qreal largest = std::numeric_limits<float>::max();
    struct Case
    {
        const char *stored;
        qreal read;
    };
    const Case cases[] = { { "1e39", largest }, { "-1e300", -largest }, { "3.4e38", 3.4e38 }, { "24.5", 24.5 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        texttest::RecordingOwner owner;
        KLTextAttributes record(&owner);
        platform::XmlAttributes attributes = kStoredAttributes;
        attributes.set(QStringLiteral("kFontSizeKey"), QLatin1String(c.stored));
        record.loadAttributes(attributes);
        // The comparison is exact and in double precision: 3.4e38 and 24.5 must not be rounded to
        // a float on the way in.
        EXPECT_EQ(record.fontSize(), c.read);
        KLTextAttributes again(&owner);
        again.loadAttributes(written(record));
        // Writing narrows the size to single precision, so after the round trip the two values are
        // compared as floats.
        EXPECT_FLOAT_EQ(float(again.fontSize()), float(c.read));
    }
    texttest::RecordingOwner owner;
    KLTextAttributes resized(&owner);
    // A setter can also bring in a size beyond the range, so the limit has to hold on writing and
    // not just on loading.
    resized.setFontSize(1e300);
    EXPECT_EQ(written(resized).value(QStringLiteral("kFontSizeKey")), platform::stringFromFloat(std::numeric_limits<float>::max()));
}

// The flat dictionary of copies and panels keeps every value, and an
// element without an alignment is centred.
TEST(KLTextAttributes, FlatDictionaryKeepsEveryValue)
{
    const texttest::InstalledProperties defaults(texttest::textToolDefaults());
    texttest::RecordingOwner owner;
    KLTextAttributes record(&owner);
    record.loadAttributes(kStoredAttributes);
    KLTextAttributes copy(&owner);
    // The dictionary alone must be enough to rebuild the style, since nothing else passes from one
    // record to the other.
    copy.setProperties(record.properties());
    EXPECT_EQ(copy.properties(), record.properties());
    EXPECT_EQ(copy.alignment(), 1);
    EXPECT_EQ(copy.underLineColor(), (Color { 1, 0, 0, 1 }));

    // Decoration lines without a colour of their own take the text's.
    QVariantMap plain = record.properties();
    // Before this step the copy holds a red underline and alignment 1. With both keys gone it must
    // fall back to the text colour and to 2, which shows that setProperties does not leave the
    // earlier values standing.
    plain.remove(kTextUnderLineColorKey);
    plain.remove(kFontAlignmentKey);
    copy.setProperties(plain);
    EXPECT_EQ(copy.underLineColor(), copy.textColor());
    EXPECT_EQ(copy.alignment(), 2);

    platform::XmlAttributes withoutAlignment;
    // Rebuilds the list without the alignment, keeping the other attributes in their stored order.
    for (const platform::XmlAttributes::Attribute &attribute : kStoredAttributes.items()) {
        if (attribute.name != kFontAlignmentKey)
            withoutAlignment.set(attribute.name, attribute.value);
    }
    copy.loadAttributes(withoutAlignment);
    EXPECT_EQ(copy.alignment(), 2);
}

// Every reporting setter tells the owner before and after and can be undone.
TEST(KLTextAttributes, ChangesAreReportedAndUndoable)
{
    texttest::RecordingOwner owner;
    KLTextAttributes record(&owner);
    // Each change gets an undo group of its own, so that one undo() takes back one setter and not
    // both.
    for (const std::function<void()> &change : std::initializer_list<std::function<void()>> {
             [&] { record.setFontSize(30); }, [&] { record.setAlignment(3); } }) {
        owner.undoManager->beginUndoGrouping();
        change();
        owner.undoManager->endUndoGrouping();
    }
    // The lists are read before any undo runs, so they hold only what the two setters reported, in
    // the order of the calls.
    EXPECT_EQ(owner.willChange, (QStringList { kFontSizeKey, kFontAlignmentKey }));
    EXPECT_EQ(owner.didChange, owner.willChange);
    // The last change goes first: the alignment returns from 3 to the 0 of a new record while the
    // size stays at 30. The second undo takes the size back to its initial 0.
    owner.undoManager->undo();
    EXPECT_EQ(record.alignment(), 0);
    EXPECT_EQ(record.fontSize(), 30);
    owner.undoManager->undo();
    EXPECT_EQ(record.fontSize(), 0);
}

// A document older than the versioned attributes keeps the style in its
// rich text: the first character gives font, size, traits, alignment and
// decorations.
TEST(KLTextAttributes, OlderDocumentsStyleComesFromTheirRichText)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n{\\fonttbl\\f0\\fnil\\fcharset0 DejaVuSans-Bold;}\n"
                           "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue255;}\n"
                           "\\pard\\tx560\\pardirnatural\\qr\\partightenfactor0\n\n"
                           "\\f0\\b\\fs60 \\cf2 \\ul\\ulc2 \\uc0\\u1055 \\u1088 \\u1080 \\'e9}";
    texttest::RecordingOwner owner;
    KLTextAttributes record(&owner);
    // These attributes have no TextVersionKey, so the version stays empty, the mark of an older
    // document whose style has to come from its text.
    record.loadAttributes({ { QStringLiteral("kTextDisplayTypeKey"), QStringLiteral("0") } });
    EXPECT_TRUE(record.textAttributesVersion().isEmpty());
    // The 4 in the block counts the characters of the decoded text, not the bytes of the RTF that
    // encodes them.
    const AttributedString text = initWithAlphaSupportRTF(rtf + "alpha{4:1.000000,}");
    record.loadAttributesFromString(text);
    EXPECT_EQ(text.string(), QStringLiteral("\u041f\u0440\u0438\u00e9"));
    EXPECT_EQ(record.fontName(), QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(record.fontSize(), 30);
    EXPECT_EQ(record.alignment(), 1);
    EXPECT_EQ(record.textStyle() & KLTextAttributes::kUnderlineBit, KLTextAttributes::kUnderlineBit);
    // Once written, the record carries the current version, so the next read takes the style from
    // the attributes.
    EXPECT_EQ(written(record).value(kTextVersionKey), QStringLiteral("2.0"));
}

// The stored form carries the alpha RTF drops, one entry per colour run,
// each entry taken by its whole length.
TEST(KLTextAttributes, StoredRichTextKeepsTheAlphaOfEveryRun)
{
    struct Case
    {
        const char *name;
        AttributedString text;
        // The block; a QColor keeps alpha in 16 bits, so 0.5 is written
        // as 0.500008.
        const char *block;
        // Pairs of a character index and the alpha expected there. The cases name the first and
        // last character of a run, where an entry with a wrong length would show.
        QList<std::pair<qsizetype, std::optional<qreal>>> alphas;
    };
    // The run of eleven makes the length a number of two digits. Index 10 is the last character of
    // the first run and index 11 the only one of the second.
    AttributedString runs(QStringLiteral("eleven char"), coloured(QColor::fromRgbF(1, 0, 0, 1)));
    runs.append(AttributedString(QStringLiteral("x"), coloured(QColor::fromRgbF(0, 0, 1, 0.25))));
    // The patterns end in $, so the block must close the stored bytes. In the last case the text
    // itself reads like a block: its 0.1 must be ignored, and the real block counts its 13
    // characters. There 0.75 becomes 49151 / 65535 = 0.749996, hence the digits 0.7499.
    const Case cases[] = {
        { "empty", AttributedString(), "alpha\\{\\}$", {} },
        { "half", AttributedString(QStringLiteral("ab"), coloured(QColor::fromRgbF(0, 1, 0, 0.5))), "alpha\\{2:0\\.5000\\d\\d,\\}$", { { 0, 0.5 }, { 1, 0.5 } } },
        { "eleven then one", runs, "alpha\\{11:1\\.000000,1:0\\.2500\\d\\d,\\}$", { { 0, 1.0 }, { 10, 1.0 }, { 11, 0.25 } } },
        { "the block's own words in the text",
          AttributedString(QStringLiteral("alpha{1:0.1,}"), coloured(QColor::fromRgbF(0, 0, 0, 0.75))),
          "alpha\\{13:0\\.7499\\d\\d,\\}$",
          { { 0, 0.75 }, { 12, 0.75 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stored = alphaSupportRTFFromRange(c.text, c.text.wholeRange());
        EXPECT_TRUE(QString::fromUtf8(stored).contains(QRegularExpression(QString::fromLatin1(c.block))))
            << stored.constData();
        const AttributedString read = initWithAlphaSupportRTF(stored);
        EXPECT_EQ(read.string(), c.text.string());
        for (const auto &[index, alpha] : c.alphas) {
            // The assertion comes first because reading the value of an empty optional is
            // undefined.
            ASSERT_TRUE(alphaAt(read, index));
            EXPECT_NEAR(*alphaAt(read, index), *alpha, 0.002) << index;
        }
    }
}

// Rich text without the block, damaged blocks and damaged RTF read as well
// as they can, never failing.
TEST(KLTextAttributes, DamagedStoredRichTextReadsAsWellAsItCan)
{
    // The colour table gives opaque red and RTF has no alpha of its own, so 1.0 is the value to
    // expect wherever the block adds nothing usable.
    const QByteArray red = "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 abc}";
    struct Case
    {
        const char *name;
        QByteArray stored;
        QString string;
        std::optional<qreal> alpha;
    };
    // An entry cut off before its comma and brace still counts, so "alpha{3:0.5" gives 0.5.
    // Entries that make no sense, or an alpha of 7.5, leave the text opaque. Input that is not RTF
    // gives an empty string, not its raw words.
    const Case cases[] = {
        { "no block", red, QStringLiteral("abc"), 1.0 },
        { "open block", red + "alpha{3:0.5", QStringLiteral("abc"), 0.5 },
        { "block of nonsense", red + "alpha{x:y,:,3,}", QStringLiteral("abc"), 1.0 },
        { "alpha out of range", red + "alpha{3:7.5,}", QStringLiteral("abc"), 1.0 },
        { "not RTF", "plain words", QString(), std::nullopt },
        { "nothing", QByteArray(), QString(), std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AttributedString read = initWithAlphaSupportRTF(c.stored);
        EXPECT_EQ(read.string(), c.string);
        // Cases without an expected alpha yield an empty text, so there is no character to ask
        // about.
        if (c.alpha) {
            ASSERT_TRUE(alphaAt(read, 0));
            EXPECT_NEAR(*alphaAt(read, 0), *c.alpha, 0.002);
        }
    }
}
