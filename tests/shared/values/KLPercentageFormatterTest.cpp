/*
 * Checks a percentage formatter in both directions: partly typed text against its limits, numbers
 * to text, and text to numbers. The partial checks go through one helper, which also looks at the
 * replacement text. Unlike the integer formatter, this one must stay silent when it refuses, which
 * a counting beep handler shows.
 */
#include "shared/values/KLPercentageFormatter.h"
#include "shared/values/KLFormatterBeep.h"

#include <gtest/gtest.h>

namespace {

// Returns the formatter's verdict. On a refusal it also checks that the preset replacement was
// overwritten with null, so callers need to compare the result alone.
bool accepts(const KLPercentageFormatter &formatter, const QString &text)
{
    QString replacement = QStringLiteral("unchanged");
    const bool accepted = formatter.isPartialStringValid(text, &replacement, nullptr);
    if (!accepted) {
        EXPECT_TRUE(replacement.isNull()) << text.toStdString();
    }
    return accepted;
}

TEST(KLPercentageFormatter, acceptsNumbersWithinItsLimitsWithoutBeeping)
{
    int beeps = 0;
    KLFormatterBeep::setHandler([&beeps] { ++beeps; });
    KLPercentageFormatter formatter;
    formatter.setMinimumNumber(1);
    formatter.setMaximumNumber(100);

    // The fraction does not count against the upper limit: 100.9 passes with a maximum of 100,
    // while 101 below is refused. Exponents are read, so 1e1 counts as 10.
    for (const QString &text : { QString(), QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("100"),
                                 QStringLiteral("50.5"), QStringLiteral("100.9"), QStringLiteral("1e1") })
        EXPECT_TRUE(accepts(formatter, text)) << text.toStdString();
    // Blanks are refused here even at the ends, although getObjectValue() reads a text with a
    // leading blank. 0.5 lies below the minimum of 1.
    for (const QString &text : { QStringLiteral("0"), QStringLiteral("101"), QStringLiteral("5 0"),
                                 QStringLiteral(" 50"), QStringLiteral("50 "), QStringLiteral("abc"),
                                 QStringLiteral("5a"), QStringLiteral("-5"), QStringLiteral("."),
                                 QStringLiteral("0.5"), QStringLiteral("99999999999999999999") })
        EXPECT_FALSE(accepts(formatter, text)) << text.toStdString();
    EXPECT_EQ(beeps, 0);
    // The handler refers to the local counter and must not outlive it.
    KLFormatterBeep::setHandler({});
}

TEST(KLPercentageFormatter, aNewFormatterRefusesEveryNonEmptyText)
{
    KLPercentageFormatter formatter;
    // The initial limits are the wrong way round, 1 to 0, so no number can satisfy both. The null
    // string still passes.
    EXPECT_EQ(formatter.minimumNumber(), 1);
    EXPECT_EQ(formatter.maximumNumber(), 0);
    EXPECT_TRUE(accepts(formatter, QString()));
    for (const QString &text : { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1") })
        EXPECT_FALSE(accepts(formatter, text)) << text.toStdString();
}

TEST(KLPercentageFormatter, showsNumbersWithoutDecimals)
{
    const KLPercentageFormatter formatter;
    EXPECT_EQ(formatter.stringForObjectValue(12.6), QStringLiteral("13"));
    EXPECT_EQ(formatter.stringForObjectValue(12.4), QStringLiteral("12"));
    EXPECT_EQ(formatter.stringForObjectValue(100), QStringLiteral("100"));
    // A negative number that rounds to zero keeps its sign.
    EXPECT_EQ(formatter.stringForObjectValue(-0.4), QStringLiteral("-0"));
    // Text is not converted, even if it reads as a number; it gives a null string just as an
    // invalid QVariant does.
    EXPECT_TRUE(formatter.stringForObjectValue(QStringLiteral("12")).isNull());
    EXPECT_TRUE(formatter.stringForObjectValue(QVariant()).isNull());
}

TEST(KLPercentageFormatter, readsNumbersAndReportsBadText)
{
    const KLPercentageFormatter formatter;
    QVariant value = 7;
    QString error;
    // Empty text counts as success but writes no value, so the 7 set above stays.
    EXPECT_TRUE(formatter.getObjectValue(&value, QString(), &error));
    EXPECT_EQ(value, QVariant(7));

    EXPECT_TRUE(formatter.getObjectValue(&value, QStringLiteral("12.5"), &error));
    // The type is part of the contract: the result is a float and not a double.
    EXPECT_EQ(value.metaType().id(), QMetaType::Float);
    EXPECT_FLOAT_EQ(value.toFloat(), 12.5f);
    EXPECT_TRUE(error.isEmpty());
    for (const auto &[text, number] : { std::pair { QStringLiteral(" .5"), 0.5f }, std::pair { QStringLiteral("5."), 5.0f },
                                        std::pair { QStringLiteral("-2e1"), -20.0f } }) {
        EXPECT_TRUE(formatter.getObjectValue(&value, text, &error)) << text.toStdString();
        EXPECT_FLOAT_EQ(value.toFloat(), number) << text.toStdString();
    }

    for (const QString &text : { QStringLiteral("12x"), QStringLiteral("abc"), QStringLiteral("1,5"),
                                 QStringLiteral("5 0") }) {
        // Set again for each text, because the successful reads above left a float here and a
        // failure must leave the old value untouched.
        value = 7;
        error.clear();
        EXPECT_FALSE(formatter.getObjectValue(&value, text, &error)) << text.toStdString();
        EXPECT_EQ(value, QVariant(7));
        // The message is the same for each bad text. Its apostrophe is the typographic one and
        // both blanks before "to" count.
        EXPECT_EQ(error, QStringLiteral("Couldn\u2019t convert  to float"));
    }
}

} // namespace
