#pragma once

#include "shared/database/KLDatabaseQuery.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Turns the rules of smart collections and searches, and the browser's sort
// criteria, into SQL conditions over the Documents table.
//
// Filter codes: 0 name, 1 address, 2 notes, 12 title (text, by a text option),
// 3 document type (= option), 4 shared to the share target (option),
// 5 creation date (by a date option), 6 tag (the value, ignoring case),
// 7 has no tags, 8 annotated, 9 not annotated, 10 in the trash, 11 not in the
// trash, 13 media type (= option). Selections: 0 any rule, 1 all rules, 2 none
// of the rules (the negated conditions joined by AND); a rules or search
// dictionary with another selection, or none, is read as 0.
//
// Text options: 0 contains, 1 ends with, 2 is, 3 is not (both ignoring case),
// 4 begins with. "%" and "_" in the user's text match themselves. An empty text
// makes contains, begins with and ends with match only empty columns. A text
// too long for a LIKE pattern is matched in the same way without one.
// Date options: 0 on or after, 1 after, 2 before, 3 on or before the rule's
// date (its calendar date), 4 today, 5 within the last two days, 6 within the
// last seven days. Creation dates are stored in local time, so "today" is the
// local calendar day too.
//
// Codes outside these lists contribute no condition and are skipped, so one
// unknown rule never empties a whole collection.
class KLSmartQueryBuilder
{
public:
    static QString logicalOperatorForFilterSelection(qint64 selection);
    // The column a text filter compares; a null string for other filters.
    static QString columnNameForFilterRule(qint64 filter);
    static KLDatabaseQuery titleUrlNotesQueryForFilterOption(
        qint64 option, const QString &value, const QString &column, qint64 selection);
    static KLDatabaseQuery dateQueryForFilterOption(qint64 option, const QString &value, qint64 selection);
    // The condition of one rule dictionary; empty when it contributes none.
    static KLDatabaseQuery queryForFilterRule(const QVariantMap &rule, qint64 selection);

    // The condition of a smart collection's rules, trash handling included:
    // trashed documents are left out unless a rule asks about the trash.
    static KLDatabaseQuery createQueryForSmartRules(const QVariantMap &rules);
    // One row of counts, in the order of the list: how many documents
    // satisfy each smart collection's rules (createQueryForSmartRules).
    static KLDatabaseQuery countQueryForSmartRules(const QList<QVariantMap> &rulesList);
    // The condition of a search's text and tag rules; empty when none applies.
    static KLDatabaseQuery searchQueryForSearchCriteria(const QVariantMap &criteria);
    // "ORDER BY <column> ASC|DESC" for the sort field's column in columnNames
    // (decimal sort-field text -> Documents column); empty when the field has no
    // entry or the entry is not a Documents column.
    static QString createQueryForSortCriteria(const QVariantMap &sortCriteria, const QVariantMap &columnNames);

private:
    static KLDatabaseQuery tagQueryForFilterValue(const QString &value, qint64 selection);
    static KLDatabaseQuery joinedConditions(const QVariantList &rules, qint64 selection, bool searchOnly);
};
