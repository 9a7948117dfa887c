/*
 * Turns a property list of smart collection rules into editor rows and turns the rows back into a
 * stored rules map. The rule table is a tree: children() lists the choices below a criterion, and
 * a row holds the path chosen from the top down. newRows() and rowsForRules() build rows whose
 * first entry is the compound selection and whose later entries are rules, while rulesFromRows()
 * relies on that order to write them back. A row's value is kept beside its path, and
 * initialValue() derives it from the last criterion.
 */
#include "app/library/KLSmartCriteria.h"

#include "shared/database/KLDatabaseKeys.h"

#include "platform/foundation/Bundle.h"

#include <QLocale>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCriteria, "pixmosa.app.library")

bool isItem(const QVariant &criterion)
{
    // Map criteria are selectable items with keys; the other kind used here is a plain string,
    // which has a text to show but no choices below it.
    return criterion.typeId() == QMetaType::QVariantMap;
}

// The item with the value it shows stored as its "Smart_Value" (when the rule has one).
QVariantMap withStoredValue(QVariantMap item, const QVariantMap &rule)
{
    // The value travels inside the criterion so that initialValue() can find it later under the
    // same key.
    if (rule.contains(kSmartValueKey))
        item.insert(kSmartValueKey, rule.value(kSmartValueKey));
    return item;
}

} // namespace

KLSmartCriteria::KLSmartCriteria(QVariantMap defaultRules) : mDefaultRules(std::move(defaultRules)) {}

KLSmartCriteria KLSmartCriteria::fromBundle()
{
    // Without its table the editor offers no rules to choose from.
    const platform::Result<QVariant> rules = platform::Bundle::mainBundle().propertyListResource(kSmartRulesInfoResource);
    if (!rules)
        qCWarning(lcCriteria).noquote() << "no smart collection rules:" << rules.error().localizedDescription();
    // A failed load leaves an empty table, so children() returns nothing and newRows() still gives
    // two rows, both with empty criteria.
    return KLSmartCriteria(rules.valueOr(QVariant()).toMap());
}

// An invalid criterion stands for the top of the tree, and only there does the row type matter.
// Below it, an item's own list of options is returned, and a string ends the path with an empty
// list.
QVariantList KLSmartCriteria::children(const QVariant &criterion, RowType rowType) const
{
    if (!criterion.isValid()) {
        if (rowType == RowType::Compound)
            return mDefaultRules.value(kSmartFilterSelectionKey).toList();
        const QVariantMap filters = mDefaultRules.value(kSmartFilterKey).toMap();
        QVariantList ordered;
        // The map of filters has no useful order of its own, so the separate order list decides
        // how they appear. A key in that list without a matching filter is skipped.
        for (const QVariant &key : mDefaultRules.value(kSmartFilterOrderKey).toList()) {
            if (filters.contains(key.toString()))
                ordered.append(filters.value(key.toString()));
        }
        return ordered;
    }
    if (!isItem(criterion))
        return {};
    return criterion.toMap().value(kFilterOptionDisplayNamesKey).toList();
}

QString KLSmartCriteria::displayName(const QVariant &criterion)
{
    if (isItem(criterion))
        return criterion.toMap().value(kFilterNameKey).toString();
    return criterion.typeId() == QMetaType::QString ? criterion.toString() : QString();
}

// The last criterion of a row decides which field the editor shows. An item without a display
// field takes no value, and a display field other than the date one counts as text.
KLSmartCriteria::ValueKind KLSmartCriteria::valueKind(const QVariant &criterion)
{
    if (!isItem(criterion) || !criterion.toMap().contains(kDisplayFieldKey))
        return ValueKind::None;
    return criterion.toMap().value(kDisplayFieldKey).toString() == kDisplayFieldDate ? ValueKind::Date
                                                                                     : ValueKind::Text;
}

// Text prefers a non-empty present value, then the stored one, then an empty string, so typed text
// outlives a change of criterion. For example, present "cat" with stored "dog" gives "cat", and an
// empty present text gives "dog".
QVariant KLSmartCriteria::initialValue(const QVariant &item, const QVariant &presentValue, const QDateTime &now)
{
    const QVariant stored = item.toMap().value(kSmartValueKey);
    switch (valueKind(item)) {
    case ValueKind::Date:
        if (presentValue.typeId() == QMetaType::QDateTime && presentValue.toDateTime().isValid())
            return now;
        if (stored.isValid()) {
            const QDateTime date = dateFromText(stored.toString());
            // Text that can't be parsed still yields a QDateTime variant, only an invalid one, so
            // rulesFromRows() goes on treating the row as a date and stores an empty text.
            return date.isValid() ? QVariant(date) : QVariant(QDateTime());
        }
        return now;
    case ValueKind::Text:
        if (presentValue.typeId() == QMetaType::QString && !presentValue.toString().isEmpty())
            return presentValue.toString();
        return stored.isValid() ? stored.toString() : QString();
    case ValueKind::None:
        break;
    }
    return {};
}

// Follows the first choice at each level until one has nothing below it. The given criterion is
// not part of the result, so callers put it in front themselves.
QVariantList KLSmartCriteria::firstChoicesBelow(const QVariant &criterion) const
{
    QVariantList chain;
    QVariantList next = children(criterion, RowType::Simple);
    while (!next.isEmpty()) {
        chain.append(next.first());
        next = children(next.first(), RowType::Simple);
    }
    return chain;
}

// Gives exactly two rows, the compound one and then one rule, even when the table is empty. The
// rule editor takes the last of them as its template for an added rule.
QList<KLSmartRuleRow> KLSmartCriteria::newRows() const
{
    QList<KLSmartRuleRow> rows;
    const QVariantList selections = children({}, RowType::Compound);
    KLSmartRuleRow compound;
    if (!selections.isEmpty())
        compound.criteria = QVariantList { selections.first() } + firstChoicesBelow(selections.first());
    rows.append(compound);
    const QVariantList filters = children({}, RowType::Simple);
    KLSmartRuleRow rule;
    if (!filters.isEmpty()) {
        rule.criteria = QVariantList { filters.first() } + firstChoicesBelow(filters.first());
        rule.value = initialValue(rule.criteria.last(), {}, QDateTime::currentDateTime());
    }
    rows.append(rule);
    return rows;
}

// Rebuilds the path of one stored rule: the filter, then the option, then the item that holds the
// value. An unknown filter gives an empty path, and an option id that matches nothing leaves the
// filter alone on the path.
QVariantList KLSmartCriteria::criteriaForRule(const QVariantMap &rule) const
{
    // Filters are keyed by decimal text, so a stored 3 is looked up as "3". A rule without a
    // filter number reads as 0 and looks up "0".
    const QVariant criterion
        = mDefaultRules.value(kSmartFilterKey).toMap().value(QString::number(rule.value(kSmartFilterKey).toLongLong()));
    if (!isItem(criterion))
        return {};
    QVariantList criteria { criterion };
    const QVariantList options = children(criterion, RowType::Simple);
    QVariantMap option;
    // A missing or negative option means that none was stored, and the first option is taken
    // instead.
    const bool hasOption = rule.contains(kSmartOptionKey) && rule.value(kSmartOptionKey).toLongLong() >= 0;
    if (hasOption) {
        for (const QVariant &candidate : options) {
            const QVariantMap map = candidate.toMap();
            if (map.contains(kFilterIdKey) && map.value(kFilterIdKey).toLongLong() == rule.value(kSmartOptionKey).toLongLong()) {
                option = map;
                break;
            }
        }
    } else if (!options.isEmpty()) {
        option = options.first().toMap();
    }
    if (option.isEmpty())
        return criteria;
    // Here the option is itself the value item, so it ends the path and receives the stored value
    // directly.
    if (option.contains(kDisplayFieldKey)) {
        criteria.append(withStoredValue(option, rule));
        return criteria;
    }
    criteria.append(option);
    const QVariantList values = option.value(kFilterOptionDisplayNamesKey).toList();
    // Otherwise the value belongs to the first item below the option, which becomes the third step
    // of the path.
    if (!values.isEmpty())
        criteria.append(withStoredValue(values.first().toMap(), rule));
    return criteria;
}

QList<KLSmartRuleRow> KLSmartCriteria::rowsForRules(const QVariantMap &rules) const
{
    QList<KLSmartRuleRow> rows;
    const QVariantList selections = children({}, RowType::Compound);
    // The stored number is used as a position in the selection list, while rulesFromRows() writes
    // the item's filter id. The ids in the table therefore have to equal the positions, starting
    // at 0.
    const qint64 selection = rules.value(kSmartFilterSelectionKey).toLongLong();
    KLSmartRuleRow compound;
    if (selection >= 0 && selection < selections.size()) {
        const QVariant item = selections.at(selection);
        compound.criteria = { item };
        const QVariantList continuation = children(item, RowType::Compound);
        if (!continuation.isEmpty())
            compound.criteria.append(continuation.first());
    }
    rows.append(compound);
    const QDateTime now = QDateTime::currentDateTime();
    // A stored rule with an unknown filter still gets its row, with empty criteria, which
    // rulesFromRows() leaves out again.
    for (const QVariant &stored : rules.value(kSmartFilterListKey).toList()) {
        KLSmartRuleRow row;
        row.criteria = criteriaForRule(stored.toMap());
        if (!row.criteria.isEmpty())
            row.value = initialValue(row.criteria.last(), {}, now);
        rows.append(row);
    }
    // The editor expects at least one rule row below the compound row, so an empty rule list gets
    // a blank one.
    if (rows.size() == 1)
        rows.append(KLSmartRuleRow());
    return rows;
}

QVariantMap KLSmartCriteria::rulesFromRows(const QList<KLSmartRuleRow> &rows)
{
    QVariantMap rules;
    QVariantList list;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const KLSmartRuleRow &row = rows.at(index);
        if (row.criteria.isEmpty())
            continue;
        // The test is on the index and not on the first row with criteria, so an empty compound
        // row can't make the next rule pass for the selection.
        if (index == 0) {
            rules.insert(kSmartFilterSelectionKey, row.criteria.first().toMap().value(kFilterIdKey));
            continue;
        }
        QVariantMap rule;
        // Position and keys decide where each item goes. A path of a filter with id 3, an option
        // with id 1 and an item without an id, with value "cat", gives filter 3, option 1 and
        // value "cat". String criteria are labels and are not stored.
        for (qsizetype j = 0; j < row.criteria.size(); ++j) {
            const QVariant &criterion = row.criteria.at(j);
            if (!isItem(criterion))
                continue;
            const QVariantMap item = criterion.toMap();
            if (j == 0)
                rule.insert(kSmartFilterKey, item.value(kFilterIdKey));
            else if (item.contains(kFilterIdKey))
                rule.insert(kSmartOptionKey, item.value(kFilterIdKey));
            else if (row.value.typeId() == QMetaType::QDateTime)
                rule.insert(kSmartValueKey, textFromDate(row.value.toDateTime()));
            else
                rule.insert(kSmartValueKey, row.value.toString());
        }
        if (!rule.isEmpty())
            list.append(rule);
    }
    rules.insert(kSmartFilterListKey, list);
    return rules;
}

QString KLSmartCriteria::textFromDate(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    // Hours 0 and 12 both give 12, and 9 gives 9, which is then padded to "09".
    const int hour12 = local.time().hour() % 12 == 0 ? 12 : local.time().hour() % 12;
    // The C locale keeps digits and separators the same whatever the user's language, since this
    // text is stored.
    const QLocale c = QLocale::c();
    return c.toString(local, QStringLiteral("yyyy-MM-dd ")) + QStringLiteral("%1").arg(hour12, 2, 10, QLatin1Char('0'))
        + c.toString(local, QStringLiteral(":mm:ss.zzz"));
}

// The text must fit this pattern completely, milliseconds included; otherwise the result is an
// invalid date, which initialValue() checks for.
QDateTime KLSmartCriteria::dateFromText(const QString &text)
{
    QDateTime date = QLocale::c().toDateTime(text, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return date;
}
