/*
 * Checks an integer formatter through its partial-text check, where refusals beep, and through the
 * QValidator interface. Beeps are counted by a global handler that refers to a local counter, so
 * the handler is set before the first check and cleared before the test returns.
 */
#include "shared/values/KLIntegerFormatter.h"
#include "shared/values/KLFormatterBeep.h"

#include <gtest/gtest.h>

namespace {

TEST(KLIntegerFormatter, acceptsWholeNumbersAndBeepsAtAnythingElse)
{
    int beeps = 0;
    KLFormatterBeep::setHandler([&beeps] { ++beeps; });
    KLIntegerFormatter formatter;

    // A sign, leading zeros, blanks around the number and a size beyond 64 bits are all allowed,
    // and so is the null string.
    for (const QString &text : { QString(), QStringLiteral("12"), QStringLiteral("-12"),
                                 QStringLiteral("+7"), QStringLiteral("007"), QStringLiteral(" 12 "),
                                 QStringLiteral("99999999999999999999") }) {
        EXPECT_TRUE(formatter.isPartialStringValid(text, nullptr, nullptr)) << text.toStdString();
    }
    EXPECT_EQ(beeps, 0);

    const QStringList refused = { QStringLiteral("12a"), QStringLiteral("1.5"), QStringLiteral("-"),
                                  QStringLiteral("+"), QStringLiteral("1 2"), QStringLiteral("a"),
                                  QStringLiteral(" "), QStringLiteral("1e3"), QStringLiteral("٣") };
    for (const QString &text : refused) {
        // The preset text proves that a refusal overwrites the replacement with a null string
        // instead of leaving it alone.
        QString replacement = QStringLiteral("unchanged");
        EXPECT_FALSE(formatter.isPartialStringValid(text, &replacement, nullptr)) << text.toStdString();
        EXPECT_TRUE(replacement.isNull());
    }
    // Each refusal beeps exactly once, so nine texts give nine beeps.
    EXPECT_EQ(beeps, refused.size());
    KLFormatterBeep::setHandler({});
}

TEST(KLIntegerFormatter, validatesAsAQValidator)
{
    KLIntegerFormatter formatter;
    int pos = 0;
    QString accepted = QStringLiteral("42");
    QString refused = QStringLiteral("4x");
    EXPECT_EQ(formatter.validate(accepted, pos), QValidator::Acceptable);
    EXPECT_EQ(formatter.validate(refused, pos), QValidator::Invalid);
}

} // namespace
