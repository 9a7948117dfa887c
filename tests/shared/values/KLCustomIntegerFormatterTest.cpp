/*
 * Checks which unfinished inputs KLCustomIntegerFormatter accepts and when it beeps. The length
 * limit comes before the number syntax: a text over the limit is refused silently, while a
 * malformed one within it beeps. SetUp routes the beep through the static handler of
 * KLFormatterBeep into a counter, which the tests read as a running total.
 */
#include "shared/values/KLCustomIntegerFormatter.h"
#include "shared/values/KLFormatterBeep.h"
#include "testsupport/ScopedGlobals.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class KLCustomIntegerFormatterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The C locale fixes the point as decimal separator, whatever the machine's settings are.
        mGlobals.setLocale(QLocale::c());
        KLFormatterBeep::setHandler([this] { ++mBeeps; });
    }
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { KLFormatterBeep::setHandler({}); }

    bool accepts(const QString &text) const { return mFormatter.isPartialStringValid(text, nullptr, nullptr); }

    testsupport::ScopedGlobals mGlobals;
    KLCustomIntegerFormatter mFormatter;
    int mBeeps = 0;
};

TEST_F(KLCustomIntegerFormatterTest, startsWithoutLimitAndWithIntegersOnly)
{
    EXPECT_EQ(mFormatter.noOfDigits(), -1);
    EXPECT_FALSE(mFormatter.isFloat());
    // With -1 as the limit, length is not checked, and the value may exceed the range of a 32-bit
    // integer.
    EXPECT_TRUE(accepts(QStringLiteral("123456789012")));
    EXPECT_FALSE(accepts(QStringLiteral("1.5")));
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(KLCustomIntegerFormatterTest, refusesTextsOverTheDigitLimitSilently)
{
    mFormatter.setNoOfDigits(3);
    EXPECT_TRUE(accepts(QString()));
    EXPECT_TRUE(accepts(QStringLiteral("999")));
    EXPECT_FALSE(accepts(QStringLiteral("1000")));
    // Signs and blanks count as characters.
    EXPECT_FALSE(accepts(QStringLiteral("-100")));
    EXPECT_EQ(mBeeps, 0);
    // Two characters are within the limit of 3, so the syntax check refuses this text and beeps.
    EXPECT_FALSE(accepts(QStringLiteral("1a")));
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(KLCustomIntegerFormatterTest, floatsDoNotCountTheDecimalSeparator)
{
    mFormatter.setNoOfDigits(3);
    mFormatter.setIsFloat(true);
    // Texts such as "12." and ".5" must pass because they occur while a number is still being
    // typed.
    for (const QString &text : { QStringLiteral("12.5"), QStringLiteral("1.25"), QStringLiteral("12."),
                                 QStringLiteral(".5"), QStringLiteral("999") })
        EXPECT_TRUE(accepts(text)) << text.toStdString();
    // Without its separator this leaves four digits, one over the limit, hence no beep.
    EXPECT_FALSE(accepts(QStringLiteral("12.55")));
    EXPECT_EQ(mBeeps, 0);
    // Both are short enough; one has no digit and the other has two separators, so each adds a
    // beep.
    for (const QString &text : { QStringLiteral("."), QStringLiteral("1.2.") })
        EXPECT_FALSE(accepts(text)) << text.toStdString();
    EXPECT_EQ(mBeeps, 2);
}

TEST_F(KLCustomIntegerFormatterTest, floatsFollowTheLocalesDecimalSeparator)
{
    mGlobals.setLocale(QLocale(QLocale::German, QLocale::Germany));
    mFormatter.setNoOfDigits(3);
    mFormatter.setIsFloat(true);
    EXPECT_TRUE(accepts(QStringLiteral("12,5")));
    // Three characters fit the limit, so the point fails as syntax and beeps.
    EXPECT_FALSE(accepts(QStringLiteral("1.5")));
    EXPECT_EQ(mBeeps, 1);
    // The point is no separator here, so it counts as a character.
    EXPECT_FALSE(accepts(QStringLiteral("12.5")));
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(KLCustomIntegerFormatterTest, aRefusedTextClearsTheReplacement)
{
    mFormatter.setNoOfDigits(2);
    // The start text shows that a refusal resets the replacement to a null string instead of
    // leaving it alone.
    QString replacement = QStringLiteral("unchanged");
    EXPECT_FALSE(mFormatter.isPartialStringValid(QStringLiteral("123"), &replacement, nullptr));
    EXPECT_TRUE(replacement.isNull());
}

} // namespace
