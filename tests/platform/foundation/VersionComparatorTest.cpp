/*
 * Compares pairs of version strings through compareVersions and checks the order it reports. Most
 * pairs sit in two tables that feed one parameterized test, which runs each row in both
 * directions, so a row also covers its mirror image. The comparison sees a version as a sequence
 * of runs (numbers, periods, letters), and the second table fixes how those runs rank against one
 * another. Null strings have a test of their own at the end, which also covers isOlderVersion and
 * isNewerVersion.
 */
#include "platform/foundation/VersionComparator.h"

#include "testsupport/CaseTest.h"

#include <gtest/gtest.h>

using platform::compareVersions;
using platform::VersionOrder;

namespace {

struct VersionCase
{
    // UTF-8 text: the test decodes both strings with QString::fromUtf8, which the row with a
    // non-ASCII digit depends on.
    const char *a;
    const char *b;
    VersionOrder expected; // how a stands relative to b
};

// Turns an order into a word so that a failed comparison reads as text instead of a bare enum
// value.
const char *nameOf(VersionOrder order)
{
    switch (order) {
    case VersionOrder::Older:
        return "older";
    case VersionOrder::Same:
        return "same";
    case VersionOrder::Newer:
        return "newer";
    }
    // Reached just for a value outside the three enumerators. Without a default case in the
    // switch, a compiler can warn when a new enumerator is not handled.
    return "?";
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VersionCase. A failing row is then shown as "3.2" vs "4.0": older, not as the raw bytes of the
// struct.
void PrintTo(const VersionCase &c, std::ostream *out)
{
    *out << '"' << c.a << "\" vs \"" << c.b << "\": " << nameOf(c.expected);
}

using VersionComparatorTable = testsupport::CaseTest<VersionCase>;

TEST_P(VersionComparatorTable, OrdersAndIsSymmetric)
{
    const VersionCase c = GetParam();
    const QString a = QString::fromUtf8(c.a);
    const QString b = QString::fromUtf8(c.b);
    // EXPECT_EQ compares two const char * values by address, not by text. That works here because
    // both sides come from nameOf, where equal orders reach the same return statement.
    EXPECT_EQ(nameOf(compareVersions(a, b)), nameOf(c.expected));
    // Swapping the arguments must negate the result. This relies on Older and Newer having
    // opposite numeric values and on Same being 0: for "3.2" and "4.0" the swapped call has to
    // give Newer.
    EXPECT_EQ(static_cast<int>(compareVersions(b, a)), -static_cast<int>(c.expected));
}

// Stored document versions against the version the reader supports.
INSTANTIATE_TEST_SUITE_P(AgainstFourPointZero, VersionComparatorTable,
                         ::testing::Values(VersionCase { "4.0", "4.0", VersionOrder::Same },
                                           VersionCase { "3.2", "4.0", VersionOrder::Older }, VersionCase { "4", "4.0", VersionOrder::Older },
                                           VersionCase { "4.0b", "4.0", VersionOrder::Older }, VersionCase { "", "4.0", VersionOrder::Older },
                                           VersionCase { "4.1", "4.0", VersionOrder::Newer }, VersionCase { "4.0.1", "4.0", VersionOrder::Newer },
                                           VersionCase { "4.0.0", "4.0", VersionOrder::Newer }, VersionCase { "5", "4.0", VersionOrder::Newer },
                                           VersionCase { "10.0", "4.0", VersionOrder::Newer }));

// Where one version ends first, the next run of the longer one decides: letters make the longer
// one older, a period or a number makes it newer. So "1.0-beta" falls below "1.0", while "1.0."
// stands above it. In "1.00" against "1.a" both last runs count as letters, and "00" sorts before
// "a", which makes it newer.
INSTANTIATE_TEST_SUITE_P(Runs, VersionComparatorTable,
                         ::testing::Values(
                             // Letters against letters: the run that sorts first is newer.
                             VersionCase { "1.0a", "1.0b", VersionOrder::Newer }, VersionCase { "1.0beta", "1.0alpha", VersionOrder::Older },
                             VersionCase { "1.0B", "1.0a", VersionOrder::Newer }, // plain order: "B" sorts before "a"
                             // Kinds against each other: number > period > letters.
                             VersionCase { "1.2", "1.a", VersionOrder::Newer }, VersionCase { "1.2", "1a", VersionOrder::Newer },
                             VersionCase { "1.", "1a", VersionOrder::Newer }, VersionCase { "12", "1.", VersionOrder::Newer },
                             // "0" is a number, a run of several zeros counts as letters.
                             VersionCase { "1.0", "1.00", VersionOrder::Newer }, VersionCase { "1.00", "1.a", VersionOrder::Newer },
                             VersionCase { "1.007", "1.7", VersionOrder::Same }, VersionCase { "1.007", "1.6", VersionOrder::Newer },
                             VersionCase { "0", "", VersionOrder::Newer }, VersionCase { "00", "", VersionOrder::Older },
                             // Numbers of any length compare by value.
                             VersionCase { "18446744073709551616", "18446744073709551615", VersionOrder::Newer },
                             VersionCase { "1.99999999999999999999999", "1.100000000000000000000000", VersionOrder::Older },
                             VersionCase { "0000123456789012345678901234567890", "123456789012345678901234567890", VersionOrder::Same },
                             // Numbers by value, not as text.
                             VersionCase { "1.10", "1.9", VersionOrder::Newer }, VersionCase { "2", "10", VersionOrder::Older },
                             // Further runs after equal ones.
                             VersionCase { "1.0-beta", "1.0", VersionOrder::Older }, VersionCase { "1.0 2", "1.0", VersionOrder::Older },
                             VersionCase { "1.0.", "1.0", VersionOrder::Newer }, VersionCase { "1..2", "1.2", VersionOrder::Older },
                             // Neither version has runs.
                             VersionCase { "", "", VersionOrder::Same },
                             // Characters other than ASCII digits and periods are letters.
                             VersionCase { "1.\u0663", "1.3", VersionOrder::Older }, VersionCase { "v2", "v10", VersionOrder::Older }));

// A default-constructed QString is null, a state the tables cannot express because their rows hold
// non-null C strings. It has to compare like a version without runs, so "0.1" and "1" are newer
// than it by their leading number.
TEST(VersionComparator, AbsentVersionHasNoRuns)
{
    EXPECT_EQ(compareVersions(QString(), QString()), VersionOrder::Same);
    EXPECT_EQ(compareVersions(QString(), QStringLiteral("")), VersionOrder::Same);
    EXPECT_TRUE(platform::isOlderVersion(QString(), QStringLiteral("0.1")));
    EXPECT_TRUE(platform::isNewerVersion(QStringLiteral("1"), QString()));
    EXPECT_TRUE(platform::isOlderVersion(QStringLiteral("a"), QString())); // its next run is letters
}

} // namespace
