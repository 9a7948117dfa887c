/*
 * Exercises formatString, which fills printf-style directives, plus %@ and numbered positions,
 * from a list of QVariants. Tables of cases feed one parameterized test body that compares the
 * whole output, so padding and separators count as much as values. The last test builds its format
 * in a loop instead. Together the cases fix two fallbacks: a readable directive with no argument
 * yields nothing, while an unreadable one is copied as written and uses up no argument, so "%y %d"
 * with 1 gives "%y 1".
 */
#include "platform/foundation/StringFormat.h"

#include "testsupport/CaseTest.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <limits>

using platform::formatString;

namespace {

// An aggregate filled by position, so reordering the members breaks every table row.
struct FormatCase
{
    // Decoded as UTF-8 by the test body, which lets a row put non-ASCII text around its
    // directives.
    const char *format;
    QVariantList arguments;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << '"' << c.format << "\" -> \"" << c.expected << '"';
}

using StringFormatTable = testsupport::CaseTest<FormatCase>;

TEST_P(StringFormatTable, Formats)
{
    const FormatCase &c = GetParam();
    // Both sides become UTF-8 std::string values, so the comparison is by content and not by
    // pointer.
    EXPECT_EQ(formatString(QString::fromUtf8(c.format), c.arguments).toStdString(), std::string(c.expected));
}

const double kInfinity = std::numeric_limits<double>::infinity();

// Width counts the sign and the 0x prefix: 255 under %#06x is two prefix characters plus 00ff.
// Zeros go after the sign, so -42 under %05d is -0042. Precision sets a minimum digit count, and
// zero with precision 0 prints no digits. The 64-bit limits catch any narrowing or signed handling
// of large values.
INSTANTIATE_TEST_SUITE_P(Integers, StringFormatTable,
                         ::testing::Values(FormatCase { "%d of %d", { 3, 10 }, "3 of 10" }, FormatCase { "%i", { -42 }, "-42" },
                                           FormatCase { "%ld %lld %lu %llu %hd %zu", { 1, -2, 3u, 4u, 5, 6 }, "1 -2 3 4 5 6" },
                                           FormatCase { "%lld", { std::numeric_limits<qint64>::min() }, "-9223372036854775808" },
                                           FormatCase { "%llu", { std::numeric_limits<quint64>::max() }, "18446744073709551615" },
                                           FormatCase { "%x %X %#x %o", { 255, 255, 255, 8 }, "ff FF 0xff 10" },
                                           FormatCase { "%05d|%-5d|%5d|%05d|%+d|% d", { 42, 42, -42, -42, 5, 5 }, "00042|42   |  -42|-0042|+5| 5" },
                                           FormatCase { "%#06x", { 255 }, "0x00ff" }, FormatCase { "%.3d|%.0d|%5.3d", { 7, 0, -7 }, "007|| -007" },
                                           FormatCase { "%d", { QStringLiteral("12") }, "12" }));

// Zero padding applies to finite numbers only: -infinity under %05f is padded with a space. %g
// turns to exponent form for 1234567 because its exponent, 6, reaches the default precision of 6,
// while 0.0001 stays fixed.
INSTANTIATE_TEST_SUITE_P(Reals, StringFormatTable,
                         ::testing::Values(FormatCase { "%f", { 1.5 }, "1.500000" }, FormatCase { "%.2f", { 3.14159 }, "3.14" },
                                           FormatCase { "%8.3f|%08.3f|%-8.1f|", { -2.5, -2.5, 2.34 }, "  -2.500|-002.500|2.3     |" },
                                           FormatCase { "%5.1f%%", { 99.44 }, " 99.4%" }, FormatCase { "%.1f", { 5 }, "5.0" },
                                           FormatCase { "%g %g %g %G", { 0.0001, 1234567.0, 100.0, 1e-10 }, "0.0001 1.23457e+06 100 1E-10" },
                                           FormatCase { "%e", { 12345.678 }, "1.234568e+04" }, FormatCase { "%+.1f", { 0.26 }, "+0.3" },
                                           FormatCase { "%f %F %5f|%05f", { kInfinity, kInfinity, std::nan(""), -kInfinity }, "inf INF   nan| -inf" }));

// %c takes a number as a code point and a string by its first character. 0x1F600 needs a surrogate
// pair in a QString; the lone surrogate 0xD800 and 0x110000, above the Unicode maximum, produce
// nothing. The zero flag pads text with spaces.
INSTANTIATE_TEST_SUITE_P(TextAndCharacters, StringFormatTable,
                         ::testing::Values(FormatCase { "%@ files", { QStringLiteral("12") }, "12 files" },
                                           FormatCase { "%@ %@ %@ %@", { 42, 2.5, true, QVariant() }, "42 2.5 true (null)" },
                                           FormatCase { "%@", { QVariant(QVariantList { 1, QStringLiteral("a") }) }, "(1, a)" },
                                           FormatCase { "%@", { QVariantMap { { QStringLiteral("a"), 1 }, { QStringLiteral("b"), QVariantList { 2 } } } }, "{a = 1; b = (2);}" },
                                           FormatCase { "%s|%.3s|%-6s|%6@|%06@",
                                                        { QStringLiteral("text"), QStringLiteral("abcdef"), QStringLiteral("ab"), QStringLiteral("ab"),
                                                          QStringLiteral("ab") },
                                                        "text|abc|ab    |    ab|    ab" },
                                           FormatCase { "%c%c%c|%3c", { 65, QStringLiteral("xyz"), 0x1F600, 66 }, "Ax\U0001F600|  B" },
                                           FormatCase { "%c|%c", { 0xD800, 0x110000 }, "|" }, FormatCase { "100%%", {}, "100%" },
                                           FormatCase { "\u00e9t\u00e9 %@", { QStringLiteral("\u00e0 Paris") }, "\u00e9t\u00e9 \u00e0 Paris" }));

// A numbered directive does not move the sequential cursor: in "%2$@ %@" the plain directive still
// takes the first argument, giving "b a".
INSTANTIATE_TEST_SUITE_P(Positions, StringFormatTable,
                         ::testing::Values(FormatCase { "%2$@ %1$@", { QStringLiteral("a"), QStringLiteral("b") }, "b a" },
                                           FormatCase { "%1$@ %1$@", { QStringLiteral("x") }, "x x" },
                                           FormatCase { "%2$05.1f/%1$d", { 7, 2.34 }, "002.3/7" },
                                           FormatCase { "%2$@ %@", { QStringLiteral("a"), QStringLiteral("b") }, "b a" }));

// Formats asking for more than they are given, and directives that cannot be read.
INSTANTIATE_TEST_SUITE_P(Faults, StringFormatTable,
                         ::testing::Values(FormatCase { "%@ and %@", { QStringLiteral("one") }, "one and " },
                                           FormatCase { "[%3$@]", { QStringLiteral("a") }, "[]" }, FormatCase { "[%5d]", {}, "[]" },
                                           FormatCase { "%y %d", { 1 }, "%y 1" }, FormatCase { "50%", {}, "50%" },
                                           FormatCase { "%0$@ %@", { QStringLiteral("a") }, "%0$@ a" },
                                           FormatCase { "%99999d|%4097$@|%.5000f", { 1 }, "%99999d|%4097$@|%.5000f" }, FormatCase { "%5", { 1 }, "%5" },
                                           FormatCase { "%-", {}, "%-" }, FormatCase { "%l", {}, "%l" }, FormatCase { "%5$", {}, "%5$" },
                                           FormatCase { "", { 1 }, "" }));

TEST(StringFormat, NoArgumentIsReadPastTheList)
{
    // A long run of directives against a short list: every extra one stays empty.
    QString format;
    // The first round uses both arguments, and the other 298 directives find none. Position 4096
    // is still readable, whereas 4097 in the table above is left as text, so this tests the lookup
    // itself at the highest accepted position.
    for (int i = 0; i < 100; ++i)
        format += QStringLiteral("%d%@%4096$@");
    EXPECT_EQ(formatString(format, { 1, 2 }).toStdString(), "12");
}

} // namespace
