#include "platform/foundation/StringValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct NumberCase
{
    const char *text;
    double number;
    qint64 integer;
    bool flag;
};

// Stored attributes are read by their leading number, whatever follows, and
// never in the user's locale.
TEST(StringValues, ReadTheLeadingNumber)
{
    const NumberCase cases[] = {
        { "2.5", 2.5, 2, true },
        { "  -12.75e1px", -127.5, -12, true },
        { "0.5", 0.5, 0, false },
        { "1,5", 1.0, 1, true },
        { ".25", 0.25, 0, false },
        { "+7", 7.0, 7, true },
        { "1e", 1.0, 1, true },
        { "", 0.0, 0, false },
        { "abc", 0.0, 0, false },
        { "nan", 0.0, 0, false },
        { "1e999", 0.0, 1, true },
        { "YES", 0.0, 0, true },
        { "true", 0.0, 0, true },
        { "-0", 0.0, 0, false },
        { "007", 7.0, 7, true },
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(platform::doubleValue(text), c.number);
        EXPECT_EQ(platform::integerValue(text), c.integer);
        EXPECT_EQ(platform::boolValue(text), c.flag);
    }
}

TEST(StringValues, IntegersSaturateAndFloatsStayInRange)
{
    EXPECT_EQ(platform::integerValue(QStringLiteral("99999999999999999999")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(platform::integerValue(QStringLiteral("-99999999999999999999")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(platform::floatValue(QStringLiteral("1e300")), 0.0f);
    EXPECT_EQ(platform::floatValue(QStringLiteral("0.1")), 0.1f);
}

// The fast reading of whole numbers answers what QString::toDouble answers,
// including the texts it refuses.
TEST(StringValues, DecimalNumbersReadAsToDoubleReadsThem)
{
    const char *const texts[] = { "0", "-0", "12.5", " 7 ", "+3", "+-3", "-.5", "5.", ".", "1e5", "1E-3", "1e",
                                  "0.1", "0.30000000000000004", "123456789012345678901234567890", "1e308", "1e309", "4.9e-324", "1e-400",
                                  "inf", "-inf", "nan", "0x10", "1,5", "12abc", "", "   ", "\xc2\xb9", "1 2" };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const QString string = QString::fromUtf8(text);
        bool ok = false;
        const double expected = string.toDouble(&ok);
        const std::optional<double> read = platform::decimalNumber(string);
        ASSERT_EQ(read.has_value(), ok);
        if (ok && !std::isnan(expected)) {
            EXPECT_EQ(*read, expected);
        }
    }
}

TEST(StringValues, SinglePrecisionTextHasSevenDigitsAtMost)
{
    const std::pair<float, const char *> cases[] = {
        { 12.5f, "12.5" },
        { 40.0f, "40" },
        { 1.0f / 3.0f, "0.3333333" },
        { 0.1f, "0.1" },
        { -2.25f, "-2.25" },
        { 1e10f, "1e+10" },
        { 123456789.0f, "1.234568e+08" },
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(platform::stringFromFloat(value), QString::fromLatin1(text)) << text;
}

} // namespace
