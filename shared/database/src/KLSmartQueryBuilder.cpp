/*
 * Turns dictionaries of filter rules, searches and sort orders into SQL for the Documents table,
 * with text values carried as bound parameters beside the SQL. joinedConditions() asks
 * queryForFilterRule() for one condition per rule, and that method picks the text, date, tag or
 * fixed form by the rule's filter code. An empty query stands for "no condition" all along this
 * path and is dropped when conditions are joined. The selection travels down with each rule,
 * because "none of the rules" is built by negating every single condition and joining the results
 * with AND.
 */
#include "shared/database/KLSmartQueryBuilder.h"

#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLInfoValue.h"

#include <QStringList>

namespace {
// These codes are compared with the number under kSmartFilterSelectionKey, so renumbering them
// changes what existing dictionaries mean.
constexpr qint64 kAnyRule = 0;
constexpr qint64 kAllRules = 1;
constexpr qint64 kNoneOfTheRules = 2;

// The codes under kSmartFilterKey. The enum is unscoped and based on qint64 so that a number read
// from a rule can be compared and switched on without a cast.
enum Filter : qint64 {
    NameFilter = 0,
    URLFilter = 1,
    NotesFilter = 2,
    DocumentTypeFilter = 3,
    SharedFilter = 4,
    DateFilter = 5,
    TagFilter = 6,
    UntaggedFilter = 7,
    AnnotatedFilter = 8,
    NotAnnotatedFilter = 9,
    InTrashFilter = 10,
    NotInTrashFilter = 11,
    TitleFilter = 12,
    MediaTypeFilter = 13,
};

// The columns an order clause may name.
const QStringList kDocumentsColumns { QStringLiteral("DocumentKey"), QStringLiteral("DocumentName"),
                                      QStringLiteral("DocumentType"), QStringLiteral("DocumentIsInTrash"), QStringLiteral("DocumentCreationDate"),
                                      QStringLiteral("DocumentIsAnnotated"), QStringLiteral("DocumentDescription"), QStringLiteral("DocumentURL"),
                                      QStringLiteral("DocumentIsTagged"), QStringLiteral("DocumentMediaType"), QStringLiteral("DocumentTitle"),
                                      QStringLiteral("DocumentSize"), QStringLiteral("DocumentDuration"), QStringLiteral("MovieName"),
                                      QStringLiteral("DocumentDurationString"), QStringLiteral("DocumentFormat") };

// The selection of a rules or search dictionary. A code other than the three
// would join the conditions with nothing between them, so it counts as a
// missing selection does: any rule.
qint64 selectionOf(const QVariantMap &rules)
{
    const qint64 selection = KLInfoValue::integerValue(rules.value(kSmartFilterSelectionKey));
    return selection == kAllRules || selection == kNoneOfTheRules ? selection : kAnyRule;
}

// "None of A, B" is written as NOT A AND NOT B, so each condition needs a negated form of its own.
bool isNegated(qint64 selection)
{
    return selection == kNoneOfTheRules;
}

// The condition fixed by the rule's code.
KLDatabaseQuery fixedQuery(const QString &positive, const QString &negated, qint64 selection)
{
    return KLDatabaseQuery(isNegated(selection) ? negated : positive);
}

// The same with the rule's option, an integer, in place of %1.
KLDatabaseQuery optionQuery(const QString &positive, const QString &negated, qint64 selection, qint64 option)
{
    // The option can go straight into the text because a formatted integer holds nothing but
    // digits and perhaps a minus sign.
    return KLDatabaseQuery((isNegated(selection) ? negated : positive).arg(option));
}

// The value with the LIKE wildcards and the escape character escaped.
QString likeEscaped(const QString &value)
{
    QString escaped = value;
    // The backslash has to go first; later it would double the backslashes added for the
    // wildcards. For example, a\b% becomes a\\b\%.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return escaped;
}

// The column becomes part of the SQL text, so it must be a name fixed in the code; only the
// pattern is bound.
KLDatabaseQuery likeQuery(const QString &column, const QString &pattern, bool negated)
{
    // SQLite's LIKE has no escape character unless ESCAPE names one, so without this clause the
    // backslashes from likeEscaped() would be matched literally. The doubled backslash is C++
    // spelling for the single character SQL gets.
    return KLDatabaseQuery(column + (negated ? QStringLiteral(" NOT LIKE ? ESCAPE '\\'") : QStringLiteral(" LIKE ? ESCAPE '\\'")),
                           { pattern });
}

enum class TextMatch { Contains,
                       EndsWith,
                       BeginsWith };

// SQLite refuses LIKE patterns of more bytes than this (its default limit).
constexpr qsizetype kLongestLikePattern = 50000;

// The test of a text too long for a LIKE pattern (so never empty), through
// functions without that limit. lower() folds ASCII letters only, as LIKE does.
KLDatabaseQuery longTextQuery(const QString &column, const QString &value, TextMatch match, bool negated)
{
    switch (match) {
    case TextMatch::Contains:
        // instr() answers the position of the first match counted from 1, and 0 for no match. So
        // "contains" is a position above 0 and "begins with" is position 1.
        return KLDatabaseQuery(QStringLiteral("instr(lower(%1), lower(?)) %2 0").arg(column, negated ? u"=" : u">"), { value });
    case TextMatch::BeginsWith:
        return KLDatabaseQuery(QStringLiteral("instr(lower(%1), lower(?)) %2 1").arg(column, negated ? u"!=" : u"="), { value });
    case TextMatch::EndsWith:
        // The value is listed twice because the text has two placeholders, one for the length and
        // one for the comparison. A negative start makes substr() count from the end: for a value
        // of 3 characters, "report" yields "ort".
        return KLDatabaseQuery(
            QStringLiteral("substr(lower(%1), -length(?)) %2 lower(?)").arg(column, negated ? u"!=" : u"="), { value, value });
    }
    return {};
}

// With an empty value the pattern carries no wildcard, so it matches empty columns only.
KLDatabaseQuery textMatchQuery(const QString &column, const QString &value, TextMatch match, bool negated)
{
    // For the value ab the patterns are %ab% for Contains, %ab for EndsWith and ab% for
    // BeginsWith.
    const QString wildcard = value.isEmpty() ? QString() : QStringLiteral("%");
    const QString pattern = (match == TextMatch::BeginsWith ? QString() : wildcard) + likeEscaped(value)
        + (match == TextMatch::EndsWith ? QString() : wildcard);
    // The limit is in bytes, so the finished pattern is measured as UTF-8, after escaping. A value
    // of 25000 percent signs escapes to 50000 bytes, and its wildcards push it over. The long form
    // takes the raw value, since its functions know no wildcards and an escaped text would not
    // match.
    if (pattern.toUtf8().size() > kLongestLikePattern)
        return longTextQuery(column, value, match, negated);
    return likeQuery(column, pattern, negated);
}

// NOCASE folds ASCII letters only, which keeps equality in step with the LIKE tests.
KLDatabaseQuery equalityQuery(const QString &column, const QString &value, bool equal)
{
    return KLDatabaseQuery(
        column + (equal ? QStringLiteral(" = ? COLLATE NOCASE") : QStringLiteral(" != ? COLLATE NOCASE")), { value });
}

// The filters a search may use: the four with a text column, and tags. A filter given a column in
// columnNameForFilterRule() becomes searchable through this test too.
bool isSearchFilter(qint64 filter)
{
    return !KLSmartQueryBuilder::columnNameForFilterRule(filter).isNull() || filter == TagFilter;
}

bool asksAboutTheTrash(const QVariantList &rules)
{
    for (const QVariant &rule : rules) {
        // The fallback is -1 because 0 is itself a code, NameFilter.
        const qint64 filter = KLInfoValue::integerValue(rule.toMap().value(kSmartFilterKey), -1);
        if (filter == InTrashFilter || filter == NotInTrashFilter)
            return true;
    }
    return false;
}
} // namespace

// The spaces belong to the operator, as it is placed directly between two conditions. "None"
// shares AND with "all" because its conditions arrive already negated.
QString KLSmartQueryBuilder::logicalOperatorForFilterSelection(qint64 selection)
{
    switch (selection) {
    case kAnyRule:
        return QStringLiteral(" OR ");
    case kAllRules:
    case kNoneOfTheRules:
        return QStringLiteral(" AND ");
    default:
        return QString();
    }
}

// The null string for other filters is what isSearchFilter() tests, so it must stay null.
QString KLSmartQueryBuilder::columnNameForFilterRule(qint64 filter)
{
    switch (filter) {
    case NameFilter:
        return QStringLiteral("DocumentName");
    case URLFilter:
        return QStringLiteral("DocumentURL");
    case NotesFilter:
        return QStringLiteral("DocumentDescription");
    case TitleFilter:
        return QStringLiteral("DocumentTitle");
    default:
        return QString();
    }
}

KLDatabaseQuery KLSmartQueryBuilder::titleUrlNotesQueryForFilterOption(
    qint64 option, const QString &value, const QString &column, qint64 selection)
{
    const bool negated = isNegated(selection);
    switch (option) {
    case 0:
        return textMatchQuery(column, value, TextMatch::Contains, negated);
    case 1:
        return textMatchQuery(column, value, TextMatch::EndsWith, negated);
    case 2:
        return equalityQuery(column, value, !negated);
    case 3:
        // "Is not" is equality turned round, so negated is passed as equal: under "none of the
        // rules", "is not X" asks for rows equal to X.
        return equalityQuery(column, value, negated);
    case 4:
        return textMatchQuery(column, value, TextMatch::BeginsWith, negated);
    default:
        return {};
    }
}

KLDatabaseQuery KLSmartQueryBuilder::dateQueryForFilterOption(qint64 option, const QString &value, qint64 selection)
{
    static const QString compared = QStringLiteral("date(DocumentCreationDate) %1 date(?)");
    // Each pair holds the operator for options 0 to 3 and its exact opposite for a negated rule.
    // Option 1 gives > and, negated, <=. The order of the pairs must follow the option codes,
    // which index this array.
    static const QStringList operators[] { { QStringLiteral(">="), QStringLiteral("<") },
                                           { QStringLiteral(">"), QStringLiteral("<=") },
                                           { QStringLiteral("<"), QStringLiteral(">=") },
                                           { QStringLiteral("<="), QStringLiteral(">") } };
    const bool negated = isNegated(selection);
    switch (option) {
    case 0:
    case 1:
    case 2:
    case 3:
        // date() on both sides drops the time of day, so whole days are compared. A text that
        // SQLite cannot read as a date makes date(?) NULL, and then no row meets the condition,
        // negated or not.
        return KLDatabaseQuery(compared.arg(operators[option].at(negated ? 1 : 0)), { value });
    case 4:
        // SQLite's 'now' is in UTC; 'localtime' makes "today" the local calendar day.
        return fixedQuery(QStringLiteral("date(DocumentCreationDate) = date('now', 'localtime')"),
                          QStringLiteral("date(DocumentCreationDate) != date('now', 'localtime')"), selection);
    case 5:
        // BETWEEN includes both ends, so this covers three calendar days, today and the two before
        // it. The next option covers eight in the same way, and later dates fall outside both.
        return fixedQuery(
            QStringLiteral("date(DocumentCreationDate) BETWEEN date('now', 'localtime', '-2 day') AND date('now', 'localtime')"),
            QStringLiteral("date(DocumentCreationDate) NOT BETWEEN date('now', 'localtime', '-2 day') AND date('now', 'localtime')"), selection);
    case 6:
        return fixedQuery(
            QStringLiteral("date(DocumentCreationDate) BETWEEN date('now', 'localtime', '-7 day') AND date('now', 'localtime')"),
            QStringLiteral("date(DocumentCreationDate) NOT BETWEEN date('now', 'localtime', '-7 day') AND date('now', 'localtime')"), selection);
    default:
        return {};
    }
}

KLDatabaseQuery KLSmartQueryBuilder::tagQueryForFilterValue(const QString &value, qint64 selection)
{
    // The subquery tests the document as a whole. A document tagged red and blue is left out by
    // "none: red", whereas comparing tag rows with != would let it in through blue.
    return KLDatabaseQuery(
        (isNegated(selection) ? QStringLiteral("DocumentKey NOT IN") : QStringLiteral("DocumentKey IN"))
            + QStringLiteral(" (SELECT DocumentKey FROM Tags WHERE Tag = ? COLLATE NOCASE)"),
        { value });
}

// An unknown filter code or option yields an empty query, which joinedConditions() passes over, so
// such a rule neither matches nor excludes anything.
KLDatabaseQuery KLSmartQueryBuilder::queryForFilterRule(const QVariantMap &rule, qint64 selection)
{
    const qint64 filter = KLInfoValue::integerValue(rule.value(kSmartFilterKey), -1);
    const qint64 option = KLInfoValue::integerValue(rule.value(kSmartOptionKey));
    const QString value = KLInfoValue::stringValue(rule.value(kSmartValueKey));
    switch (filter) {
    case NameFilter:
    case URLFilter:
    case NotesFilter:
    case TitleFilter:
        return titleUrlNotesQueryForFilterOption(option, value, columnNameForFilterRule(filter), selection);
    case DocumentTypeFilter:
        return optionQuery(QStringLiteral("DocumentType = %1"), QStringLiteral("DocumentType != %1"), selection, option);
    case SharedFilter:
        return optionQuery(QStringLiteral("DocumentKey IN (SELECT DocumentKey FROM Export WHERE PublishType = %1)"),
                           QStringLiteral("DocumentKey NOT IN (SELECT DocumentKey FROM Export WHERE PublishType = %1)"), selection,
                           option);
    case DateFilter:
        return dateQueryForFilterOption(option, value, selection);
    case TagFilter:
        return tagQueryForFilterValue(value, selection);
    case UntaggedFilter:
        return fixedQuery(QStringLiteral("DocumentIsTagged = 0"), QStringLiteral("DocumentIsTagged != 0"), selection);
    case AnnotatedFilter:
        return fixedQuery(
            QStringLiteral("DocumentIsAnnotated = 1"), QStringLiteral("DocumentIsAnnotated != 1"), selection);
    case NotAnnotatedFilter:
        return fixedQuery(
            QStringLiteral("DocumentIsAnnotated = 0"), QStringLiteral("DocumentIsAnnotated != 0"), selection);
    case InTrashFilter:
        return fixedQuery(QStringLiteral("DocumentIsInTrash = 1"), QStringLiteral("DocumentIsInTrash != 1"), selection);
    case NotInTrashFilter:
        return fixedQuery(QStringLiteral("DocumentIsInTrash = 0"), QStringLiteral("DocumentIsInTrash != 0"), selection);
    case MediaTypeFilter:
        return optionQuery(
            QStringLiteral("DocumentMediaType = %1"), QStringLiteral("DocumentMediaType != %1"), selection, option);
    default:
        return {};
    }
}

// The result has no parentheses round it, so callers must add them before combining it with more
// conditions. The selection has to be one of the three known codes, or the operator between
// conditions is null.
KLDatabaseQuery KLSmartQueryBuilder::joinedConditions(const QVariantList &rules, qint64 selection, bool searchOnly)
{
    const QString logicalOperator = logicalOperatorForFilterSelection(selection);
    KLDatabaseQuery joined;
    for (const QVariant &element : rules) {
        const QVariantMap rule = element.toMap();
        if (searchOnly && !isSearchFilter(KLInfoValue::integerValue(rule.value(kSmartFilterKey), -1)))
            continue;
        const KLDatabaseQuery condition = queryForFilterRule(rule, selection);
        // Skipping comes before the operator is added, so no operator is left dangling: with "all"
        // and an unusable second of three rules, the result is A AND C.
        if (condition.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined.append(logicalOperator);
        joined.append(condition);
    }
    return joined;
}

KLDatabaseQuery KLSmartQueryBuilder::createQueryForSmartRules(const QVariantMap &rules)
{
    const QVariantList list = rules.value(kSmartFilterListKey).toList();
    const KLDatabaseQuery conditions = joinedConditions(list, selectionOf(rules), false);
    // Without a usable condition the rules match every document outside the trash.
    if (conditions.isEmpty())
        return KLDatabaseQuery(QStringLiteral("DocumentIsInTrash = 0"));
    // AND binds tighter than OR. Without the parentheses, A OR B AND DocumentIsInTrash = 0 would
    // let trashed documents in through A.
    KLDatabaseQuery query(QStringLiteral("( "));
    query.append(conditions).append(QStringLiteral(" )"));
    // A rule about the trash decides for itself; adding this test to "in trash" would ask for both
    // 1 and 0 and match nothing.
    if (!asksAboutTheTrash(list))
        query.append(QStringLiteral(" AND DocumentIsInTrash = 0"));
    return query;
}

KLDatabaseQuery KLSmartQueryBuilder::countQueryForSmartRules(const QList<QVariantMap> &rulesList)
{
    KLDatabaseQuery query(QStringLiteral("SELECT "));
    for (qsizetype i = 0; i < rulesList.size(); ++i) {
        query.append(i == 0 ? QStringLiteral("COUNT(CASE WHEN ") : QStringLiteral(", COUNT(CASE WHEN "));
        // CASE without ELSE gives NULL for documents that do not match, and COUNT skips NULL. One
        // pass over Documents thus answers all counts, with column i belonging to entry i of the
        // list.
        query.append(createQueryForSmartRules(rulesList.at(i))).append(QStringLiteral(" THEN 1 END)"));
    }
    return query.append(QStringLiteral(" FROM Documents"));
}

KLDatabaseQuery KLSmartQueryBuilder::searchQueryForSearchCriteria(const QVariantMap &criteria)
{
    const KLDatabaseQuery conditions
        = joinedConditions(criteria.value(kSmartFilterListKey).toList(), selectionOf(criteria), true);
    // Unlike the smart rules, a search without usable conditions stays empty, and no trash
    // condition is added here.
    if (conditions.isEmpty())
        return {};
    KLDatabaseQuery query(QStringLiteral("( "));
    return query.append(conditions).append(QStringLiteral(" )"));
}

QString KLSmartQueryBuilder::createQueryForSortCriteria(const QVariantMap &sortCriteria, const QVariantMap &columnNames)
{
    const qint64 field = KLInfoValue::integerValue(sortCriteria.value(kSortFieldKey));
    const QString column = KLInfoValue::stringValue(columnNames.value(QString::number(field)));
    // A column name cannot be a bound parameter and goes into the text, so only listed names pass,
    // spelled exactly as in the list. Any other gives a null string, meaning no order clause.
    if (!kDocumentsColumns.contains(column))
        return QString();
    // Any order other than ascending, known or not, sorts descending.
    const QString direction = KLInfoValue::integerValue(sortCriteria.value(kSortOrderKey)) == kSortOrderAscending
        ? QStringLiteral("ASC")
        : QStringLiteral("DESC");
    // Names sort as people read them, whatever their case; names equal but
    // for their case keep one order.
    if (column == QStringLiteral("DocumentName") || column == QStringLiteral("DocumentTitle"))
        return QStringLiteral("ORDER BY %1 COLLATE NOCASE %2, %1 %2").arg(column, direction);
    return QStringLiteral("ORDER BY %1 %2").arg(column, direction);
}
