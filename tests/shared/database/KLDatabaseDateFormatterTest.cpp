/*
 * Checks the conversion between the date text kept in the database and QDateTime in local time. A
 * table pairs stored text with the time it must yield, or with an invalid QDateTime when it must
 * be refused, and runs each pair through dateFromText. A separate test goes the other way with
 * textFromDate under an Arabic locale, then reads the text back to prove the round trip.
 */
#include "shared/database/KLDatabaseDateFormatter.h"

#include "testsupport/CaseTest.h"
#include "testsupport/ScopedGlobals.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct StoredDate
{
    // UTF-8, since one case is written in Arabic digits.
    const char *text;
    // An invalid QDateTime means the text has to be refused.
    QDateTime local;
};

// GoogleTest finds this by argument lookup, so a failure shows the date text and not the raw bytes
// of the struct.
void PrintTo(const StoredDate &date, std::ostream *out)
{
    *out << date.text;
}

using KLDatabaseDateReadTest = testsupport::CaseTest<StoredDate>;

TEST_P(KLDatabaseDateReadTest, ReadsTheFormsDatabasesHold)
{
    EXPECT_EQ(KLDatabaseDateFormatter::dateFromText(QString::fromUtf8(GetParam().text)), GetParam().local);
}

// The digits after the point are a fraction: ".5" is 500 ms, not 5. With a marker the hour is on
// the 12-hour clock, so 12:30 AM is 00:30, 12:30 pm stays 12:30, and 13:05 PM is refused, as is
// February 30.
INSTANTIATE_TEST_SUITE_P(Forms, KLDatabaseDateReadTest,
                         ::testing::Values(StoredDate { "2024-05-01 00:00:00.000", QDateTime(QDate(2024, 5, 1), QTime(0, 0)) },
                                           StoredDate { "2024-05-01 12:00:00.000", QDateTime(QDate(2024, 5, 1), QTime(12, 0)) },
                                           StoredDate { "2024-05-01 12:59:59.999", QDateTime(QDate(2024, 5, 1), QTime(12, 59, 59, 999)) },
                                           StoredDate { "2024-05-01 23:15:00.5", QDateTime(QDate(2024, 5, 1), QTime(23, 15, 0, 500)) },
                                           StoredDate { "2024-05-01 08:30:00", QDateTime(QDate(2024, 5, 1), QTime(8, 30)) },
                                           StoredDate { "2024-05-01 01:05:00.000 PM", QDateTime(QDate(2024, 5, 1), QTime(13, 5)) },
                                           StoredDate { "2024-05-01 12:30:00.000 AM", QDateTime(QDate(2024, 5, 1), QTime(0, 30)) },
                                           StoredDate { "2024-05-01 12:30:00.000 pm", QDateTime(QDate(2024, 5, 1), QTime(12, 30)) },
                                           StoredDate { "٢٠٢٤-٠٥-٠١ ١٤:٠٥:٠٠.٠٠٠", QDateTime(QDate(2024, 5, 1), QTime(14, 5)) },
                                           StoredDate { "2024-05-01 13:05:00.000 PM", QDateTime() }, StoredDate { "2024-02-30 10:00:00.000", QDateTime() },
                                           StoredDate { "yesterday", QDateTime() }, StoredDate { "", QDateTime() }));

TEST(KLDatabaseDateFormatterTest, StoresOneFormWhateverTheLocale)
{
    testsupport::ScopedGlobals globals;
    // This locale writes numbers in Arabic digits, so text formatted through it would not match
    // the ASCII expected below.
    globals.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QDateTime afternoon(QDate(2024, 5, 1), QTime(12, 7, 8, 9));
    // The argument is in UTC but the text holds local time, and 9 ms is padded to "009".
    EXPECT_EQ(KLDatabaseDateFormatter::textFromDate(afternoon.toUTC()), QStringLiteral("2024-05-01 12:07:08.009"));
    EXPECT_EQ(KLDatabaseDateFormatter::dateFromText(KLDatabaseDateFormatter::textFromDate(afternoon)), afternoon);
    EXPECT_TRUE(KLDatabaseDateFormatter::textFromDate(QDateTime()).isNull());
}

} // namespace
