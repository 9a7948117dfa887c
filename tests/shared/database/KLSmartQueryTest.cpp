/*
 * Checks the queries built from smart rules, search criteria and sort settings by running them on
 * a small library and comparing the document keys they list. The fixture writes six documents, the
 * helpers build the nested maps the database takes, and the case tables pair such maps with the
 * expected keys. Key numbers follow the order of writing, so changing the fixture's documents
 * shifts the expectations of nearly every table. Hostile, oversized and unknown input is covered
 * as well, along with the local day.
 */
#include "DatabaseTestSupport.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/database/KLSmartQueryBuilder.h"
#include "testsupport/CaseTest.h"
#include "testsupport/ScopedGlobals.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace databasetests;

namespace {

// Builds one rule and leaves out the keys that were not given, so {} as the option means a missing
// one and not 0. What an option means depends on the filter: 4 is "begins with" for the name
// (filter 0) but "today" for the creation date (filter 5), while for filters such as 3 and 13 it
// is the number to compare with.
QVariantMap rule(qint64 filter, std::optional<qint64> option = std::nullopt, std::optional<QString> value = std::nullopt)
{
    QVariantMap result { { kSmartFilterKey, filter } };
    if (option)
        result.insert(kSmartOptionKey, *option);
    if (value)
        result.insert(kSmartValueKey, *value);
    return result;
}

// The selection says how the rules combine: 0 takes documents that meet any rule, 1 those that
// meet all, 2 those that meet none. With rules 8 (annotated) and 7 (without tags), 0 lists 1, 5, 6
// and 4, while 1 lists only 5 and 6.
QVariantMap rules(qint64 selection, const QVariantList &list)
{
    return { { kSmartFilterSelectionKey, selection }, { kSmartFilterListKey, list } };
}

// Field 1 is the name. A fixed order lets the tests compare whole lists, as QStringList equality
// also depends on the order.
const QVariantMap kByNameAscending { { kSortFieldKey, 1 }, { kSortOrderKey, kSortOrderAscending } };

// Six documents, in name order (whatever the case of the names):
//   Document1 "Beach photo"   annotated, tag Red, shared to 11, notes "100% sure", URL with a quote, now
//   Document2 "beach_day"     import, not annotated, tags red and Blue, notes "100 percent", ten days ago
//   Document5 "Report"        annotated, title in Han script, yesterday
//   Document6 "Screencast"    annotated movie, now
//   Document3 "Trip"          in the trash, three days ago
//   Document4 a name holding a statement separator, not annotated, 2020-01-01 at 12:30
class KLSmartQueryTest : public NewDatabaseTest
{
protected:
    void SetUp() override
    {
        NewDatabaseTest::SetUp();
        // One clock reading serves all the relative dates, so their distances are exact. Document1
        // lies one millisecond before Document6, which gives the sort by date a definite order
        // while both still count as created now.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QList<QVariantMap> documents {
            { { kDocName, QStringLiteral("Beach photo") }, { kDocURL, QStringLiteral("https://shop.example/o'brien") }, { kDocDescription, QStringLiteral("100% sure") }, { kDocTitle, QStringLiteral("Ферма") }, { kDocTags, QStringList { QStringLiteral("Red") } }, { kDocPublishType, QVariantList { 11 } }, { kDocCreationDate, now.addMSecs(-1) } },
            { { kDocName, QStringLiteral("beach_day") }, { kDocType, 3 }, { kDocumentIsAnnotatedKey, 0 }, { kDocDescription, QStringLiteral("100 percent") }, { kDocTitle, QStringLiteral("Sunset") }, { kDocTags, QStringList { QStringLiteral("red"), QStringLiteral("Blue") } }, { kDocCreationDate, now.addDays(-10) } },
            { { kDocName, QStringLiteral("Trip") }, { kDocType, 4 }, { kDocMediaType, 1 }, { kDocumentStateKey, 1 }, { kDocCreationDate, now.addDays(-3) } },
            { { kDocName, QStringLiteral("x'; DROP TABLE Documents; --") }, { kDocumentIsAnnotatedKey, 0 }, { kDocCreationDate, QDateTime(QDate(2020, 1, 1), QTime(12, 30)) } },
            { { kDocName, QStringLiteral("Report") }, { kDocTitle, QStringLiteral("旅行") }, { kDocCreationDate, now.addDays(-1) } },
            { { kDocName, QStringLiteral("Screencast") }, { kDocType, 4 }, { kDocMediaType, 1 }, { kDocCreationDate, now } },
        };
        // Keys are handed out in list order, not name order: "Trip" is written third and becomes
        // Document3, "Report" fifth and becomes Document5.
        database().writeDocuments(documents);
    }

    // Drops the result code and returns just the keys. Tests that must tell an empty answer from a
    // failed query call documentKeysForSmartRules themselves.
    static QStringList keysForRules(const QVariantMap &smartRules, const QVariantMap &sort = kByNameAscending)
    {
        QStringList keys;
        database().documentKeysForSmartRules(keys, smartRules, sort);
        return keys;
    }
};

struct RuleCase
{
    const char *name;
    QVariantMap rules;
    QStringList keys;
};

using KLSmartRuleCaseTest = testsupport::CaseTest<RuleCase, KLSmartQueryTest>;

// Document3 appears only where a rule asks for the trash and the selection is not "none".
// "MediaType" shows it: both movies have media type 1, yet only Document6 is listed.
TEST_P(KLSmartRuleCaseTest, ListsTheDocumentsTheRulesSelect)
{
    EXPECT_EQ(keysForRules(GetParam().rules), GetParam().keys);
}

// Keeps the order of the numbers, so docs({ 2, 1 }) differs from docs({ 1, 2 }) in a comparison.
QStringList docs(std::initializer_list<int> numbers)
{
    QStringList keys;
    for (const int number : numbers)
        keys.append(QStringLiteral("Document%1").arg(number));
    return keys;
}

// Wildcards count as plain text: "%" finds "100% sure" but not "100 percent", which a bare LIKE
// pattern would also match. Date rules compare whole days: Document4 dates from 12:30 on
// 2020-01-01, so "after 09:00" that day leaves it out and "on or before 11:00" takes it in. A
// "contains" rule with empty text selects the documents whose column is empty, here those without
// notes. Unknown filters and options drop out, and the remaining rules decide alone.
INSTANTIATE_TEST_SUITE_P(Rules, KLSmartRuleCaseTest,
                         ::testing::Values(RuleCase { "NoRulesLeaveOutTheTrash", rules(0, {}), docs({ 1, 2, 5, 6, 4 }) },
                                           RuleCase { "TagInAnyCaseOrAnnotated", rules(0, { rule(6, {}, QStringLiteral("RED")), rule(8) }),
                                                      docs({ 1, 2, 5, 6 }) },
                                           RuleCase { "NoneInTheTrashAddsNoTrashClause", rules(2, { rule(10) }), docs({ 1, 2, 5, 6, 4 }) },
                                           RuleCase { "InTheTrash", rules(1, { rule(10) }), docs({ 3 }) },
                                           RuleCase { "PercentMatchesItself", rules(1, { rule(2, 0, QStringLiteral("%")) }), docs({ 1 }) },
                                           RuleCase { "UnderscoreMatchesItself", rules(1, { rule(0, 0, QStringLiteral("_")) }), docs({ 2 }) },
                                           RuleCase { "BeginsWithIgnoringCase", rules(1, { rule(0, 4, QStringLiteral("BEACH")) }), docs({ 1, 2 }) },
                                           RuleCase { "EndsWith", rules(1, { rule(0, 1, QStringLiteral("photo")) }), docs({ 1 }) },
                                           RuleCase { "Is", rules(1, { rule(0, 2, QStringLiteral("report")) }), docs({ 5 }) },
                                           RuleCase { "IsNot", rules(1, { rule(0, 3, QStringLiteral("report")) }), docs({ 1, 2, 6, 4 }) },
                                           RuleCase { "QuoteInTheValue", rules(1, { rule(1, 0, QStringLiteral("o'brien")) }), docs({ 1 }) },
                                           RuleCase { "StatementSeparatorInTheValue",
                                                      rules(1, { rule(0, 0, QStringLiteral("'; DROP TABLE Documents; --")) }), docs({ 4 }) },
                                           RuleCase { "CyrillicTitle", rules(1, { rule(12, 0, QStringLiteral("Ферма")) }), docs({ 1 }) },
                                           RuleCase { "HanTitle", rules(1, { rule(12, 2, QStringLiteral("旅行")) }), docs({ 5 }) },
                                           RuleCase { "DocumentType", rules(1, { rule(3, 3) }), docs({ 2 }) },
                                           RuleCase { "SharedTo", rules(1, { rule(4, 11) }), docs({ 1 }) },
                                           RuleCase { "NotSharedTo", rules(2, { rule(4, 11) }), docs({ 2, 5, 6, 4 }) },
                                           RuleCase { "WithoutTags", rules(1, { rule(7) }), docs({ 5, 6, 4 }) },
                                           RuleCase { "NotAnnotated", rules(1, { rule(9) }), docs({ 2, 4 }) },
                                           RuleCase { "MediaType", rules(1, { rule(13, 1) }), docs({ 6 }) },
                                           RuleCase { "Today", rules(1, { rule(5, 4) }), docs({ 1, 6 }) },
                                           RuleCase { "LastTwoDays", rules(1, { rule(5, 5) }), docs({ 1, 5, 6 }) },
                                           RuleCase { "LastSevenDays", rules(1, { rule(5, 6) }), docs({ 1, 5, 6 }) },
                                           RuleCase { "OnOrAfterADate", rules(1, { rule(5, 0, QStringLiteral("2020-01-01 09:00:00.000")) }),
                                                      docs({ 1, 2, 5, 6, 4 }) },
                                           RuleCase { "AfterADate", rules(1, { rule(5, 1, QStringLiteral("2020-01-01 09:00:00.000")) }),
                                                      docs({ 1, 2, 5, 6 }) },
                                           RuleCase { "BeforeADate", rules(1, { rule(5, 2, QStringLiteral("2020-01-02 00:00:00.000")) }), docs({ 4 }) },
                                           RuleCase { "OnOrBeforeADate", rules(1, { rule(5, 3, QStringLiteral("2020-01-01 11:00:00.000")) }),
                                                      docs({ 4 }) },
                                           RuleCase { "UnknownFilterBetweenTwoRulesIsSkipped", rules(1, { rule(8), rule(42), rule(7) }), docs({ 5, 6 }) },
                                           RuleCase { "UnknownOptionIsSkipped", rules(1, { rule(0, 9, QStringLiteral("x")), rule(13, 1) }), docs({ 6 }) },
                                           RuleCase { "OnlyUnknownFiltersListEverythingButTheTrash", rules(0, { rule(99) }), docs({ 1, 2, 5, 6, 4 }) },
                                           RuleCase { "EmptyContainsMatchesEmptyColumns", rules(1, { rule(2, 0, QStringLiteral("")) }), docs({ 5, 6, 4 }) },
                                           RuleCase { "NoneContaining", rules(2, { rule(0, 0, QStringLiteral("beach")) }), docs({ 5, 6, 4 }) },
                                           RuleCase { "NoneTagged", rules(2, { rule(6, {}, QStringLiteral("blue")) }), docs({ 1, 5, 6, 4 }) }),
                         testsupport::CaseName());

// The texts hold quotes that would end a literal if they were pasted into the SQL. The answers are
// ignored, as only the tables matter: all six documents, the trashed one included, and the three
// tags (Red on Document1, red and Blue on Document2) must remain.
TEST_F(KLSmartQueryTest, HostileTextLeavesTheDatabaseIntact)
{
    keysForRules(rules(1, { rule(0, 2, QStringLiteral("x'; DROP TABLE Documents; --")) }));
    QStringList keys;
    database().documentKeysForSearchCriteria(keys,
                                             { { kParentCollectionKey, QStringLiteral("'); DELETE FROM Documents; --") },
                                               { kSmartFilterListKey, QVariantList { rule(6, {}, QStringLiteral("\"; DELETE FROM Tags; --")) } } },
                                             kByNameAscending);
    EXPECT_EQ(rows("SELECT count(*) FROM Documents"), (QList<QStringList> { { "6" } }));
    EXPECT_EQ(rows("SELECT count(*) FROM Tags"), (QList<QStringList> { { "3" } }));
}

TEST_F(KLSmartQueryTest, AnUnknownSelectionJoiningSeveralRulesCountsAsAnyRule)
{
    // Annotated or without tags, as with selection 0.
    const QVariantList annotatedOrUntagged { rule(8), rule(7) };
    // Covers numbers outside 0 to 2, one too large for a qint64 and a text that is no number.
    for (const QVariant &selection : { QVariant(7), QVariant(-1), QVariant(3), QVariant(1e19), QVariant(QStringLiteral("all")) }) {
        SCOPED_TRACE(selection.toString().toStdString());
        LogCapture log;
        const QVariantMap smartRules { { kSmartFilterSelectionKey, selection }, { kSmartFilterListKey, annotatedOrUntagged } };
        // This list tells "any" from the other readings: "all" would give 5 and 6, and "none"
        // would give Document2, which is tagged and not annotated.
        EXPECT_EQ(keysForRules(smartRules), docs({ 1, 5, 6, 4 }));
        QStringList found;
        database().documentKeysForSearchCriteria(found,
                                                 { { kParentCollectionKey, QString() }, { kSmartFilterSelectionKey, selection }, { kSmartFilterListKey, QVariantList { rule(0, 0, QStringLiteral("beach")), rule(6, {}, QStringLiteral("blue")) } } },
                                                 kByNameAscending);
        // The search above names an empty parent, so its keys are not compared; what counts is
        // that neither query logged a database error. The capture is created anew in each round,
        // which ties an error to the traced selection.
        EXPECT_TRUE(log.databaseErrors().isEmpty());
    }
}

TEST_F(KLSmartQueryTest, NumbersBeyondSixtyFourBitsReadAsMissing)
{
    // A filter code beyond 64 bits is no filter; an option beyond them counts as a missing one (0).
    const QVariantMap bigFilter { { kSmartFilterKey, 1e19 } };
    // A qint64 ends near 9.22e18, so -1e19 does not fit either. Read as 0, it asks for media type
    // 0, which the documents written without a media type also match.
    const QVariantMap bigOption { { kSmartFilterKey, 13 }, { kSmartOptionKey, -1e19 } };
    // The selection is "all", so a filter that was kept but matched nothing would empty the list;
    // Document6 shows that it is skipped.
    EXPECT_EQ(keysForRules(rules(1, { bigFilter, rule(13, 1) })), docs({ 6 }));
    EXPECT_EQ(keysForRules(rules(1, { bigOption })), docs({ 1, 2, 5, 4 }));
}

struct SortCase
{
    qint64 field;
    qint64 order;
    QStringList keys;
};

void PrintTo(const SortCase &sortCase, std::ostream *out)
{
    *out << "field " << sortCase.field << " order " << sortCase.order;
}

using KLSortCaseTest = testsupport::CaseTest<SortCase, KLSmartQueryTest>;

TEST_P(KLSortCaseTest, OrdersByTheFieldsColumn)
{
    EXPECT_EQ(keysForRules(rules(0, {}), { { kSortFieldKey, GetParam().field }, { kSortOrderKey, GetParam().order } }),
              GetParam().keys);
}

// Field 0 sorts by creation date: 2020, ten days ago, yesterday, a millisecond before now, now.
// Order 26 reverses the list. Names sort without regard to case: "beach_day" stands before
// "Report", while plain byte order would put it after "Screencast".
INSTANTIATE_TEST_SUITE_P(Fields, KLSortCaseTest,
                         ::testing::Values(SortCase { 0, kSortOrderAscending, docs({ 4, 2, 5, 1, 6 }) },
                                           SortCase { 0, 26, docs({ 6, 1, 5, 2, 4 }) }, SortCase { 1, kSortOrderAscending, docs({ 1, 2, 5, 6, 4 }) },
                                           SortCase { 1, 26, docs({ 4, 6, 5, 2, 1 }) }));

TEST_F(KLSmartQueryTest, ASortFieldWithoutAColumnGivesNoOrderClause)
{
    const QVariantMap unknown { { kSortFieldKey, 7 }, { kSortOrderKey, kSortOrderAscending } };
    // The map from field numbers to columns knows only "0", so field 7 finds nothing and the
    // clause stays empty.
    EXPECT_TRUE(KLSmartQueryBuilder::createQueryForSortCriteria(unknown, { { QStringLiteral("0"), QStringLiteral("DocumentName") } })
                    .isEmpty());
    // Here field 7 does have an entry, but its text is more than a column name. It must not reach
    // the SQL, because a column name cannot be bound as a parameter.
    const QVariantMap hostile { { QStringLiteral("7"), QStringLiteral("DocumentName; DROP TABLE Documents") } };
    EXPECT_TRUE(KLSmartQueryBuilder::createQueryForSortCriteria(unknown, hostile).isEmpty());

    QStringList keys = keysForRules(rules(0, {}), unknown);
    // Without an ORDER BY clause SQLite promises no order, so the keys are sorted before they are
    // compared.
    keys.sort();
    EXPECT_EQ(keys, docs({ 1, 2, 4, 5, 6 }));
}

TEST_F(KLSmartQueryTest, ACollectionListsItsMembersOutsideTheTrash)
{
    // Members go in out of name order and include the trashed Document3, so the expected list
    // proves both the sorting and the trash filter.
    database().addDocumentKeys(docs({ 4, 3, 1, 2 }), QStringLiteral("Collection7"));
    QStringList keys;
    database().documentKeysFromCollectionForKey(keys, QStringLiteral("Collection7"), kByNameAscending);
    EXPECT_EQ(keys, docs({ 1, 2, 4 }));
}

struct SearchCase
{
    const char *name;
    // Type 2 searches the trash and type 8 the members outside it, as the two "ri" cases show:
    // "Trip" is found under 2 only.
    qint64 parentType;
    QVariantMap criteria;
    QStringList keys;
};

using KLSearchCaseTest = testsupport::CaseTest<SearchCase, KLSmartQueryTest>;

TEST_P(KLSearchCaseTest, ListsTheMatchingMembersOfTheParent)
{
    // Documents 5 and 6 stay out of the collection, so a search that ignored the parent could list
    // them.
    database().addDocumentKeys(docs({ 1, 2, 3, 4 }), QStringLiteral("Collection7"));
    QVariantMap criteria = GetParam().criteria;
    criteria.insert(kParentCollectionKey, QStringLiteral("Collection7"));
    criteria.insert(kParentCollectionTypeKey, GetParam().parentType);
    QStringList keys;
    database().documentKeysForSearchCriteria(keys, criteria, kByNameAscending);
    EXPECT_EQ(keys, GetParam().keys);
}

// A search heeds text and tag rules and passes over the rest. Rule 8 asks for annotated documents,
// yet Document2, which is not annotated, is still found by its tag "Blue" under "all". With rule 9
// alone nothing is left to search for, and the members outside the trash are listed.
INSTANTIATE_TEST_SUITE_P(Searches, KLSearchCaseTest,
                         ::testing::Values(SearchCase { "NameContains", 8, rules(0, { rule(0, 0, QStringLiteral("beach")) }), docs({ 1, 2 }) },
                                           SearchCase { "OnlyTextAndTagRulesCount", 8, rules(1, { rule(8), rule(6, {}, QStringLiteral("blue")) }),
                                                        docs({ 2 }) },
                                           SearchCase { "TitleOrTag", 8,
                                                        rules(0, { rule(12, 0, QStringLiteral("ферма")), rule(12, 0, QStringLiteral("Ферма")), rule(6, {}, QStringLiteral("Blue")) }),
                                                        docs({ 1, 2 }) },
                                           SearchCase { "NothingToSearchListsTheMembers", 8, rules(0, { rule(9) }), docs({ 1, 2, 4 }) },
                                           SearchCase { "InTheTrash", 2, rules(0, { rule(0, 0, QStringLiteral("ri")) }), docs({ 3 }) },
                                           SearchCase { "OutsideTheTrash", 8, rules(0, { rule(0, 0, QStringLiteral("ri")) }), QStringList() }),
                         testsupport::CaseName());

// Texts beyond what SQLite takes as a LIKE pattern (50,000 bytes) are
// matched all the same. Document7's notes hold a 100,000-character text.
const QString kLongText = QStringLiteral("needle ").repeated(100000 / 7 + 1).left(100000);
// The words around the long text let the begin and end cases tell a real match from a mere
// "contains": the long text alone is neither the start nor the end of these notes.
const QString kLongNotes = QStringLiteral("Start ") + kLongText + QStringLiteral(" end");

class KLLongTextCaseTest : public testsupport::CaseTest<RuleCase, KLSmartQueryTest>
{
protected:
    void SetUp() override
    {
        KLSmartQueryTest::SetUp();
        QVariantMap longNotes { { kDocName, QStringLiteral("Long notes") }, { kDocDescription, kLongNotes } };
        // Must follow the base set-up, so that the six documents keep their numbers and this one
        // becomes Document7.
        ASSERT_EQ(database().addDocumentWithInfo(longNotes), SQLITE_DONE);
    }
};

TEST_P(KLLongTextCaseTest, ListsTheDocumentsTheRulesSelect)
{
    LogCapture log;
    QStringList keys;
    // Some cases expect an empty list, which a failed query would also leave. The result code and
    // the log show that the query really ran.
    EXPECT_EQ(database().documentKeysForSmartRules(keys, GetParam().rules, kByNameAscending), SQLITE_DONE);
    EXPECT_EQ(keys, GetParam().keys);
    EXPECT_TRUE(log.databaseErrors().isEmpty());
}

// The rules' case differs from the stored text in several cases, so the long comparison must
// ignore case as the short one does. Under "none", Document7 drops out and the other five outside
// the trash remain.
INSTANTIATE_TEST_SUITE_P(Rules, KLLongTextCaseTest,
                         ::testing::Values(RuleCase { "ContainsIgnoringCase", rules(1, { rule(2, 0, kLongText.toUpper()) }), docs({ 7 }) },
                                           RuleCase { "BeginsWith", rules(1, { rule(2, 4, QStringLiteral("START ") + kLongText) }), docs({ 7 }) },
                                           RuleCase { "DoesNotBeginWith", rules(1, { rule(2, 4, kLongText) }), QStringList() },
                                           RuleCase { "EndsWith", rules(1, { rule(2, 1, kLongText + QStringLiteral(" END")) }), docs({ 7 }) },
                                           RuleCase { "DoesNotEndWith", rules(1, { rule(2, 1, kLongText) }), QStringList() },
                                           RuleCase { "NotInAnyOtherDocument", rules(1, { rule(0, 0, kLongText) }), QStringList() },
                                           RuleCase { "NoneContaining", rules(2, { rule(2, 0, kLongText) }), docs({ 1, 2, 5, 6, 4 }) },
                                           RuleCase { "NoneEndingWith", rules(2, { rule(2, 1, kLongText + QStringLiteral(" end")) }),
                                                      docs({ 1, 2, 5, 6, 4 }) }),
                         testsupport::CaseName());

TEST_F(KLSmartQueryTest, ASearchOfAHundredThousandCharactersAnswersWhatItFound)
{
    database().addDocumentKeys(docs({ 1, 2, 3, 4 }), QStringLiteral("Collection7"));
    QStringList keys;
    // Selection 0 needs just one matching rule. No name holds 100,000 letters b, but the notes
    // "100 percent" match the second rule, so Document2 is found; Document1 says "100% sure" and
    // is not.
    EXPECT_EQ(database().documentKeysForSearchCriteria(keys,
                                                       { { kParentCollectionKey, QStringLiteral("Collection7") }, { kParentCollectionTypeKey, 8 }, { kSmartFilterSelectionKey, 0 }, { kSmartFilterListKey, QVariantList { rule(0, 0, QString(100000, u'b')), rule(2, 0, QStringLiteral("percent")) } } },
                                                       kByNameAscending),
              SQLITE_DONE);
    EXPECT_EQ(keys, docs({ 2 }));
}

// Creation dates are kept in local time: "today" must be the local day, also
// where it differs from the day in UTC. At any hour of the day one of these two
// zones has another date than UTC.
class KLLocalDayTest : public testsupport::CaseTest<const char *, KLSmartQueryTest>
{
protected:
    // In place before the documents are written, and until the test is over.
    KLLocalDayTest() { mGlobals.setTimeZone(GetParam()); }

    // As a member it outlives both SetUp and TearDown, since the test framework calls them between
    // construction and destruction of the fixture.
    testsupport::ScopedGlobals mGlobals;
};

TEST_P(KLLocalDayTest, TodayIsTheLocalDay)
{
    // Documents 1 and 6 were written with the current time and belong to today in either zone.
    // Document5, a day older, may appear only once yesterday counts too.
    EXPECT_EQ(keysForRules(rules(1, { rule(5, 4) })), docs({ 1, 6 }));
    EXPECT_EQ(keysForRules(rules(1, { rule(5, 5) })), docs({ 1, 5, 6 }));
}

// The signs in these zone names are reversed: Etc/GMT-14 is 14 hours ahead of UTC and Etc/GMT+12
// is 12 hours behind. The first has the next date from 10:00 UTC on, the second the previous date
// until 12:00 UTC, so together they cover the whole day.
INSTANTIATE_TEST_SUITE_P(Zones, KLLocalDayTest, ::testing::Values("Etc/GMT-14", "Etc/GMT+12"));

} // namespace
