/*
 * Checks the conversion between stored smart collection rules and the rows an editor shows, in
 * both directions, along with the date text and the starting values of new controls. Stored rules
 * are a map with a selection number and a list of rule maps. As rows they become one row for the
 * selection followed by the rule rows, so most tests build a map, turn it into rows and compare
 * what comes back.
 */
#include "app/library/KLSmartCriteria.h"

#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

namespace {

// Option and value are left out of the map when not given. Map comparison tells a missing key from
// an empty value, so rule(7) and rule(7, 0, QString()) are different rules.
QVariantMap rule(qint64 filter, std::optional<qint64> option = std::nullopt, std::optional<QString> value = std::nullopt)
{
    QVariantMap r { { kSmartFilterKey, filter } };
    if (option)
        r.insert(kSmartOptionKey, *option);
    if (value)
        r.insert(kSmartValueKey, *value);
    return r;
}

QVariantMap rules(qint64 selection, const QVariantList &list)
{
    return { { kSmartFilterSelectionKey, selection }, { kSmartFilterListKey, list } };
}

class KLSmartCriteriaTest : public testing::Test
{
protected:
    KLSmartCriteria criteria = KLSmartCriteria::fromBundle();
};

TEST_F(KLSmartCriteriaTest, UntouchedEditorGivesTheFirstChoices)
{
    ASSERT_FALSE(criteria.defaultRules().isEmpty());
    const QVariantMap made = KLSmartCriteria::rulesFromRows(criteria.newRows());
    EXPECT_EQ(made, rules(0, { rule(0, 0, QString()) }));
}

TEST_F(KLSmartCriteriaTest, EveryRuleKindRoundTripsThroughTheRows)
{
    const QVariantList list {
        rule(0, 1, QStringLiteral("Shot")),                    // name begins with
        rule(12, 4, QStringLiteral("page")),                   // title ends with
        rule(1, 0, QStringLiteral("example.org")),             // web address
        rule(2, 3, QStringLiteral("draft")),                   // notes differ
        rule(5, 2, QStringLiteral("2024-03-09 03:15:00.250")), // created before
        rule(5, 6),                                            // within a week, no value
        rule(6, std::nullopt, QStringLiteral("Work")),         // tag, no option
        rule(7), rule(8), rule(9),                             // no option, no value
        rule(13, 1),                                           // movies
    };
    for (qint64 selection : { 0, 1, 2 }) {
        const QList<KLSmartRuleRow> rows = criteria.rowsForRules(rules(selection, list));
        // The extra row is the first one, which holds the selection.
        ASSERT_EQ(rows.size(), list.size() + 1);
        EXPECT_EQ(KLSmartCriteria::rulesFromRows(rows), rules(selection, list)) << selection;
    }
}

TEST_F(KLSmartCriteriaTest, EmptyRulesShowOneEmptyRuleRow)
{
    const QList<KLSmartRuleRow> rows = criteria.rowsForRules(rules(1, {}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(KLSmartCriteria::displayName(rows.first().criteria.value(0)), QStringLiteral("Match all"));
    EXPECT_TRUE(rows.last().criteria.isEmpty());
    EXPECT_EQ(KLSmartCriteria::rulesFromRows(rows), rules(1, {}));
}

TEST_F(KLSmartCriteriaTest, UnknownOptionKeepsTheCriterionAlone)
{
    // Option 42 matches no choice, so the row stops after its first criterion. The value "x" hangs
    // on the option and is lost with it, which leaves a bare rule(0).
    const QList<KLSmartRuleRow> rows = criteria.rowsForRules(rules(0, { rule(0, 42, QStringLiteral("x")) }));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.last().criteria.size(), 1);
    EXPECT_EQ(KLSmartCriteria::rulesFromRows(rows), rules(0, { rule(0) }));
}

TEST(KLSmartCriteriaDates, FixedFormatOnTheTwelveHourClockKeepsTheDay)
{
    const QDateTime afternoon(QDate(2025, 11, 30), QTime(15, 4, 5, 60));
    const QString text = KLSmartCriteria::textFromDate(afternoon);
    EXPECT_EQ(text, QStringLiteral("2025-11-30 03:04:05.060"));
    // The text has no morning or afternoon mark, so 15:04 is written as 03:04 and the hour cannot
    // be recovered. Only the date is compared.
    EXPECT_EQ(KLSmartCriteria::dateFromText(text).date(), afternoon.date());
    // Midnight is hour 12 on this clock, not 00.
    EXPECT_EQ(KLSmartCriteria::textFromDate(QDateTime(QDate(2025, 1, 2), QTime(0, 0))),
              QStringLiteral("2025-01-02 12:00:00.000"));
    EXPECT_FALSE(KLSmartCriteria::dateFromText(QStringLiteral("yesterday")).isValid());
}

TEST(KLSmartCriteriaValues, NewControlsCarryTheTypedTextAndResetDates)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(9, 0));
    const QVariant text = QVariantMap { { kDisplayFieldKey, kDisplayFieldText }, { kSmartValueKey, QStringLiteral("s") } };
    const QVariant date = QVariantMap { { kDisplayFieldKey, kDisplayFieldDate },
                                        { kSmartValueKey, QStringLiteral("2020-02-03 10:00:00.000") } };
    // Typed text wins over the control's own "s", which is used only when the text is empty. A
    // date control drops the earlier date and takes now; without an earlier value it parses its
    // own text.
    EXPECT_EQ(KLSmartCriteria::initialValue(text, QStringLiteral("typed"), now), QVariant(QStringLiteral("typed")));
    EXPECT_EQ(KLSmartCriteria::initialValue(text, QString(), now), QVariant(QStringLiteral("s")));
    EXPECT_EQ(KLSmartCriteria::initialValue(date, QDateTime(QDate(2001, 1, 1), QTime(1, 0)), now), QVariant(now));
    EXPECT_EQ(KLSmartCriteria::initialValue(date, QVariant(), now).toDateTime().date(), QDate(2020, 2, 3));
}

} // namespace
