/*
 * Runs the badge numbering through its public calls, backed by a document whose counters the tests
 * can read and overwrite. A test picks a shape type and a style, records the last text used and
 * then asks for the next one, which is worked out from the document's counter. Type and style are
 * state of the generator and stay set between calls, so they have to be chosen before a value is
 * saved or read. Refused typing is observed through a beep handler that the fixture points at its
 * own count.
 */
#include "shared/annotations/KLNumberStyleGenerator.h"

#include "AnnotationTestSupport.h"

#include "shared/values/KLFormatterBeep.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using annotationtest::CountingDocument;

constexpr qint32 kSquare = KLNumberStyleGenerator::kSquareType;
constexpr qint32 kCircular = KLNumberStyleGenerator::kCircularType;
constexpr qint32 kPointer = KLNumberStyleGenerator::kPointerType;
constexpr qint32 kNumeric = KLNumberStyleGenerator::kNumericStyle;
constexpr qint32 kSmall = KLNumberStyleGenerator::kSmallLetterStyle;
constexpr qint32 kCapital = KLNumberStyleGenerator::kCapitalLetterStyle;

// GoogleTest builds a new fixture for each test, so document, generator and beep count start
// afresh and no test sees counters left by another.
class NumberStyleGeneratorTest : public ::testing::Test
{
protected:
    NumberStyleGeneratorTest()
    {
        mGenerator.setActiveDocument(mDocument);
        KLFormatterBeep::setHandler([this] { ++mBeeps; });
    }
    // The handler captures this fixture and is installed through a static call, so it has to be
    // emptied here; a later beep would otherwise count into a destroyed object.
    ~NumberStyleGeneratorTest() override { KLFormatterBeep::setHandler({}); }

    // The save names neither shape nor style, so both are set first; otherwise the text would go
    // to whichever counter was selected before. They stay selected afterwards, and later reads in
    // a test rely on that.
    QString nextAfter(qint32 type, qint32 style, const QString &last)
    {
        mGenerator.setNumberingType(type);
        mGenerator.setNumberingStyle(style);
        mGenerator.saveToDocument(last);
        return mGenerator.getString();
    }

    // Puts a counter as a document may hold it.
    void storeCounter(qint32 type, const QString &key, const QString &value)
    {
        // The type serves as the index into this list, so the names must keep the order of the
        // type constants, counted from 0.
        static const QStringList names { QStringLiteral("SquareType"), QStringLiteral("CircularType"),
                                         QStringLiteral("PointerType") };
        // Called for its effect, not its result: the document gets its counters before one entry
        // is replaced, so the shape's other keys are there too.
        mGenerator.getNumberStyleProperties();
        // toMap() gives a copy, so the changed entry has to be inserted into the counters again.
        QVariantMap entry = mDocument->counters.value(names.at(type)).toMap();
        entry.insert(key, value);
        mDocument->counters.insert(names.at(type), entry);
    }

    std::shared_ptr<CountingDocument> mDocument = std::make_shared<CountingDocument>();
    KLNumberStyleGenerator mGenerator;
    int mBeeps = 0;
};

} // namespace

// The letter sequence: single letters, then runs of two to six equal
// letters; a place before the first gives "a", after the last nothing.
TEST_F(NumberStyleGeneratorTest, LetterSequence)
{
    // The index is the place before the wanted one. Each run length takes 26 places, so six
    // lengths fill places 0 to 155: index 77 asks for place 78, which is 3 × 26 + 0 and so four
    // times "a"; index 154 asks for 155, the last.
    const std::pair<int, const char *> texts[] = { { -1, "a" }, { 0, "b" }, { 24, "z" }, { 25, "aa" }, { 50, "zz" }, { 51, "aaa" }, { 77, "aaaa" }, { 154, "zzzzzz" }, { 155, "" }, { -5, "a" } };
    for (const auto &[index, text] : texts) {
        EXPECT_EQ(mGenerator.getTextForStyle(kSmall, index), QString::fromLatin1(text)) << index;
        EXPECT_EQ(mGenerator.getTextForStyle(kCapital, index), QString::fromLatin1(text).toUpper()) << index;
    }
    // Length and first letter fit the expected places: "aa" and "ab" both give 1 × 26 + 0. A digit
    // in front, the other case, an empty text and seven letters have no place at all.
    const std::pair<const char *, std::optional<int>> places[]
        = { { "a", 0 }, { "z", 25 }, { "aa", 26 }, { "ab", 26 }, { "zzzzzz", 155 }, { "1a", std::nullopt }, { "A", std::nullopt }, { "", std::nullopt }, { "aaaaaaa", std::nullopt } };
    for (const auto &[text, place] : places)
        EXPECT_EQ(mGenerator.getIndexOfString(QString::fromLatin1(text), kSmall), place) << text;
    EXPECT_EQ(mGenerator.getIndexOfString(QStringLiteral("x"), kNumeric), 0);
}

// Each value continues after the last one recorded; the sequences wrap.
TEST_F(NumberStyleGeneratorTest, NextValues)
{
    struct Case
    {
        qint32 style;
        const char *last;
        const char *next;
    };
    // Numbers go up to 999999 and start again at 1, letters start again after six "z". A text
    // outside the letter sequence counts as nothing used yet, so "a" follows.
    const Case cases[] = { { kNumeric, "4", "5" }, { kNumeric, "999998", "999999" }, { kNumeric, "999999", "1" }, { kSmall, "a", "b" }, { kSmall, "z", "aa" }, { kSmall, "zz", "aaa" }, { kSmall, "zzzzzz", "a" }, { kCapital, "Y", "Z" }, { kCapital, "ZZ", "AAA" }, { kSmall, "not a letter", "a" } };
    for (const Case &c : cases)
        EXPECT_EQ(nextAfter(kSquare, c.style, QString::fromLatin1(c.last)), QString::fromLatin1(c.next)) << c.last;
    // Asking again gives the same value: nothing is consumed.
    EXPECT_EQ(mGenerator.getString(), QStringLiteral("a"));
}

// Counters are per shape; the first request of a document makes them.
TEST_F(NumberStyleGeneratorTest, CountersArePerShapeAndLiveInTheDocument)
{
    EXPECT_EQ(nextAfter(kSquare, kNumeric, QStringLiteral("3")), QStringLiteral("4"));
    mGenerator.setNumberingType(kCircular);
    EXPECT_EQ(mGenerator.getString(), QStringLiteral("1"));
    mGenerator.setNumberingType(kPointer);
    mGenerator.setNumberingStyle(kSmall);
    EXPECT_EQ(mGenerator.getString(), QStringLiteral("a"));
    // The numeric counter keeps the last number used, the letter counter the last place used. A
    // place of -1 means that no letter was used, and the one after it is "a".
    const QVariantMap square = mDocument->counters.value(QStringLiteral("SquareType")).toMap();
    EXPECT_EQ(square.value(QStringLiteral("Numeric")), QStringLiteral("3"));
    EXPECT_EQ(square.value(QStringLiteral("SmallLetterIndex")), QStringLiteral("-1"));
    // The names are expected in alphabetical order, which is not the order of the types.
    EXPECT_EQ(mDocument->counters.keys(),
              (QStringList { QStringLiteral("CircularType"), QStringLiteral("PointerType"), QStringLiteral("SquareType") }));

    // The reset is told its shape and style and does not need them selected; the generator still
    // stands on the pointer and small letters, so both are switched back before reading.
    mGenerator.resetNumberForShape(kSquare, kNumeric);
    mGenerator.setNumberingType(kSquare);
    mGenerator.setNumberingStyle(kNumeric);
    EXPECT_EQ(mGenerator.getString(), QStringLiteral("1"));

    // Without a document nothing is kept and every badge starts the sequence.
    mGenerator.setActiveDocument({});
    // Had the 8 been kept, the next value would be 9.
    mGenerator.saveToDocument(QStringLiteral("8"));
    EXPECT_EQ(mGenerator.getString(), QStringLiteral("1"));
    EXPECT_FALSE(mGenerator.getNumberStyleProperties());
}

// Counters a damaged document holds outside the sequences restart them.
TEST_F(NumberStyleGeneratorTest, CountersOutOfRangeRestart)
{
    struct Case
    {
        qint32 style;
        const char *key;
        const char *value;
        const char *next;
    };
    // The values go straight into the document, past the checks of a normal save. 1000000 is one
    // above the largest number, 200 is beyond the last letter place 155, and the longest digit
    // strings do not fit a 64-bit integer. The last case is a valid one: place 25 is "Z", so "AA"
    // follows.
    const Case cases[] = { { kNumeric, "Numeric", "-5", "1" }, { kNumeric, "Numeric", "abc", "1" }, { kNumeric, "Numeric", "99999999999999999999999", "1" }, { kNumeric, "Numeric", "1000000", "1" }, { kSmall, "SmallLetterIndex", "-5", "a" }, { kSmall, "SmallLetterIndex", "200", "a" }, { kCapital, "CapitalLetterIndex", "-99999999999999999999", "A" }, { kCapital, "CapitalLetterIndex", "25", "AA" } };
    for (const Case &c : cases) {
        storeCounter(kPointer, QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        mGenerator.setNumberingType(kPointer);
        mGenerator.setNumberingStyle(c.style);
        EXPECT_EQ(mGenerator.getString(), QString::fromLatin1(c.next)) << c.value;
    }
}

// Typing into a badge: digits up to six, or the same letter again up to
// six; anything else beeps and is refused. Accepted texts are recorded.
TEST_F(NumberStyleGeneratorTest, TypingRule)
{
    struct Case
    {
        qint32 style;
        const char *text;
        const char *typed;
        bool accepted;
    };
    // One character is typed at a time, so "12" is refused although both are digits. A letter
    // needs an equal one before it, so typing into an empty badge is refused as well.
    const Case cases[] = { { kNumeric, "1", "0", true }, { kNumeric, "1", "5", true }, { kNumeric, "12345", "6", true }, { kNumeric, "123456", "7", false }, { kNumeric, "1", "5x", false }, { kNumeric, "1", "12", false }, { kNumeric, "1", "a", false }, { kSmall, "a", "a", true }, { kSmall, "a", "x", false }, { kSmall, "aaaaa", "a", true }, { kSmall, "aaaaaa", "a", false }, { kSmall, "", "a", false }, { kCapital, "B", "B", true }, { kCapital, "B", "b", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
        mGenerator.setNumberingType(kSquare);
        mGenerator.setNumberingStyle(c.style);
        mGenerator.saveToDocument(QStringLiteral("1"));
        // The count runs on through the cases, so each compares with its own starting value: one
        // beep for a refusal, none otherwise.
        const int beeps = mBeeps;
        const QString text = QString::fromLatin1(c.text);
        const QString typed = QString::fromLatin1(c.typed);
        // The new character comes first, the text already in the badge second.
        EXPECT_EQ(mGenerator.validateText(typed, text), c.accepted);
        EXPECT_EQ(mBeeps, beeps + (c.accepted ? 0 : 1));
        if (c.accepted) {
            EXPECT_EQ(mGenerator.getStringUsing({ text + typed }), text + typed);
            EXPECT_EQ(mGenerator.getString(), nextAfter(kSquare, c.style, text + typed));
        }
    }
    // A single character decides the style; "aa" gives none, although it belongs to the letter
    // sequence.
    const std::pair<const char *, qint32> starts[] = { { "a", kSmall }, { "Q", kCapital }, { "0", kNumeric }, { "9", kNumeric }, { "aa", KLNumberStyleGenerator::kNoStyle }, { "-", KLNumberStyleGenerator::kNoStyle }, { "", KLNumberStyleGenerator::kNoStyle } };
    for (const auto &[text, style] : starts)
        EXPECT_EQ(mGenerator.getNumberingStyleForText(QString::fromLatin1(text)), style) << text;
}

// The value the remaining badges stand for, after one was deleted.
TEST_F(NumberStyleGeneratorTest, ValueOfTheRemainingBadges)
{
    mGenerator.setNumberingStyle(kNumeric);
    // With no badges left the value is 0, one below the first number of the sequence.
    EXPECT_EQ(mGenerator.getStringUsing({}), QStringLiteral("0"));
    // "7abc" counts by its leading digits.
    EXPECT_EQ(mGenerator.getStringUsing({ QStringLiteral("3"), QStringLiteral("7abc") }), QStringLiteral("7"));
    mGenerator.setNumberingStyle(kSmall);
    EXPECT_EQ(mGenerator.getStringUsing({ QStringLiteral("a"), QStringLiteral("bb") }), QStringLiteral("bb"));
}

// The size for the next badge: remembered per kind, the default otherwise.
TEST_F(NumberStyleGeneratorTest, RememberedSizes)
{
    // The default may be either of two sizes, so the pointer's width is checked as a ratio: 32
    // gives 44 and 64 gives 88.
    const QSizeF shape = KLNumberStyleGenerator::getDefaultShapeSize();
    const QSizeF pointer = KLNumberStyleGenerator::getDefaultPointerShapeSize();
    EXPECT_TRUE(shape == QSizeF(32, 32) || shape == QSizeF(64, 64));
    EXPECT_EQ(pointer.width(), shape.width() * 11 / 8);
    EXPECT_EQ(mGenerator.getNumberingShapeSize(kCircular), shape);
    // Square and circle share one remembered size, the pointer has its own. Its negative width
    // must come back with the sign intact.
    mGenerator.setNumberingShapeSize({ 50, 40 }, kSquare);
    mGenerator.setNumberingShapeSize({ -70, 30 }, kPointer);
    EXPECT_EQ(mGenerator.getNumberingShapeSize(kCircular), QSizeF(50, 40));
    EXPECT_EQ(mGenerator.getNumberingShapeSize(kPointer), QSizeF(-70, 30));
    mGenerator.setDefaultSize(kPointer);
    EXPECT_EQ(mGenerator.getNumberingShapeSize(kPointer), pointer);
    EXPECT_EQ(mGenerator.getNumberingShapeSize(kSquare), QSizeF(50, 40));
}
