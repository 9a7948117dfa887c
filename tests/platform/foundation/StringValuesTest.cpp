#include "platform/foundation/StringValues.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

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
// bit for bit (signed zeros included), including the texts it refuses: the
// table's odd cases, and plain decimals of every length around the fifteen
// digits that are read without from_chars.
TEST(StringValues, DecimalNumbersReadAsToDoubleReadsThem)
{
    const auto check = [](const QString &string) {
        SCOPED_TRACE(string.toStdString());
        bool ok = false;
        const double expected = string.toDouble(&ok);
        const std::optional<double> read = platform::decimalNumber(string);
        ASSERT_EQ(read.has_value(), ok);
        if (ok && !std::isnan(expected)) {
            EXPECT_EQ(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(expected));
        }
    };
    const char *const texts[] = { "0", "-0", "-0.000", "+.5", "12.5", " 7 ", "+3", "+-3", "-.5", "5.", ".", "-", "1e5",
                                  "1E-3", "1e", "0.1", "0.30000000000000004", "123456789012345", "1234567890123456",
                                  "999999999999999.9", "0.000000000000001", "000000000000000.5", "1.2.3",
                                  "123456789012345678901234567890", "1e308", "1e309", "4.9e-324", "1e-400", "inf",
                                  "-inf", "nan", "0x10", "1,5", "12abc", "", "   ", "\xc2\xb9", "1 2" };
    for (const char *text : texts)
        check(QString::fromUtf8(text));
    std::mt19937_64 random(52);
    for (int round = 0; round < 20000; ++round) {
        const int digits = 1 + int(random() % 18);
        const int point = int(random() % (digits + 2)) - 1; // -1: no point
        QString text = random() % 3 == 0 ? QStringLiteral("-") : QString();
        for (int i = 0; i < digits; ++i) {
            if (i == point)
                text += u'.';
            text += QChar(u'0' + int(random() % 10));
        }
        if (point == digits)
            text += u'.';
        check(text);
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

// The leading number of a text and where it ends: "3.5s" is 3.5, a sign or
// a point alone or an exponent without digits are no part of it.
TEST(StringValues, TheLeadingNumberEndsWhereTheNumberDoes)
{
    const std::pair<const char *, const char *> cases[] = {
        { "  3.5s", "3.5" },
        { "+.5x", "+.5" },
        { "5.", "5." },
        { "1.e5", "1.e5" },
        { "1e", "1" },
        { "1e+", "1" },
        { "-2E-3,", "-2E-3" },
        { "--1", "" },
        { "-.e1", "" },
        { ".", "" },
        { "x1", "" },
        { "", "" },
        { "\t12 13", "12" },
    };
    for (const auto &[text, prefix] : cases)
        EXPECT_EQ(platform::numberPrefix(QString::fromLatin1(text)).toString(), QString::fromLatin1(prefix)) << text;
    EXPECT_EQ(platform::leadingNumber(u"  3.5s"), 3.5);
    EXPECT_EQ(platform::leadingNumber(u"1.e5"), 1e5);
    EXPECT_FALSE(platform::leadingNumber(u"1e400")) << "beyond a double's range";
    EXPECT_FALSE(platform::leadingNumber(u"abc"));
}

// The fast writers answer exactly what Qt's "%f" and shortest 'g' answer:
// halfway cases, both zeros, NaN and the infinities, integers beyond 2^53,
// the ends of the range, and 200,000 doubles of every kind.
TEST(StringValues, DecimalTextsAreWhatQtWrites)
{
    std::vector<double> values { 0.0, -0.0, 0.0078125, -0.0078125, 0.9999995, -0.9999995, 1.0 / 3,
                                 0.1, 0.5, 2.5, 1e-7, -1e-9, 1e-5, 1e-4,
                                 100000, 1200, 1e15, 1e16, 1e21, 123456789012.0,
                                 1.411791629144043e+17, 9007199254740993.0, 5e-324, 1.7976931348623157e308,
                                 -1.7976931348623157e308, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    std::mt19937_64 random(52);
    for (int index = 0; index < 200000; ++index) {
        switch (index % 4) {
        case 0: // any bit pattern
            values.push_back(std::bit_cast<double>(random()));
            break;
        case 1: // multiples of 1/128, among them every halfway case of six decimals
            values.push_back(double(qint64(random() % 2000001) - 1000000) / 128.0);
            break;
        case 2: // 53-bit integers scaled by powers of two
            values.push_back(std::ldexp(double(random() >> 11), int(random() % 160) - 120) * (random() & 1 ? -1 : 1));
            break;
        default: // short decimals, as coordinates and times are
            values.push_back(double(qint64(random() % 20000001) - 10000000) / std::pow(10.0, int(random() % 9)));
            break;
        }
    }
    int wrong = 0;
    for (const double value : values) {
        const QString fixed = QString::asprintf("%f", value);
        const QString shortest = QString::number(value, 'g', QLocale::FloatingPointShortest);
        if (platform::fixedDecimalString(value) != fixed || platform::shortestDecimalString(value) != shortest) {
            ADD_FAILURE() << qPrintable(shortest) << ": " << qPrintable(platform::fixedDecimalString(value)) << " "
                          << qPrintable(platform::shortestDecimalString(value));
            if (++wrong == 10)
                break;
        }
    }
}

} // namespace
