#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The template "SmartRulesInfo".
inline const QString kSmartRulesInfoResource = QStringLiteral("SmartRulesInfo");
inline const QString kSmartFilterOrderKey = QStringLiteral("Smart_Filter_Order");
inline const QString kFilterIdKey = QStringLiteral("FilterId");
inline const QString kFilterNameKey = QStringLiteral("FilterName");
inline const QString kFilterOptionDisplayNamesKey = QStringLiteral("FilterOptionDisplayNames");
inline const QString kDisplayFieldKey = QStringLiteral("DisplayField");
inline const QString kDisplayFieldText = QStringLiteral("NSTextField");
inline const QString kDisplayFieldDate = QStringLiteral("NSDatePicker");

// One row of the rule editor: the chain of chosen items (the template's
// dictionaries, or plain strings that only label the row) and what the
// value control holds (a QString for a text field, a QDateTime for a date
// picker, nothing without a value control).
struct KLSmartRuleRow
{
    QVariantList criteria;
    QVariant value;
    bool operator==(const KLSmartRuleRow &) const = default;
};

// The rule editor's criteria tree from the template, and the translation
// between the editor's rows and a smart collection's rules dictionary
// ("Smart_FilterSelection", "Smart_FilterList"). The first row is the
// compound row (how the rules combine); each further row is one rule.
class KLSmartCriteria
{
public:
    enum class RowType { Compound,
                         Simple };
    enum class ValueKind { None,
                           Text,
                           Date };

    explicit KLSmartCriteria(QVariantMap defaultRules);
    // The template of the program's bundle.
    static KLSmartCriteria fromBundle();
    const QVariantMap &defaultRules() const { return mDefaultRules; }

    // The children of an item; an invalid criterion asks for the top items.
    QVariantList children(const QVariant &criterion, RowType rowType) const;
    // The text a criterion shows (its name, or the string itself).
    static QString displayName(const QVariant &criterion);
    static ValueKind valueKind(const QVariant &criterion);
    // What a new value control of the item shows: a text field keeps the
    // text typed into the row's present one, a date picker with a date
    // shows today; else the item's stored "Smart_Value".
    static QVariant initialValue(const QVariant &item, const QVariant &presentValue, const QDateTime &now);

    // The rows of a fresh editor: the first selection and one rule made of
    // the first choices.
    QList<KLSmartRuleRow> newRows() const;
    // The first choices below an item, down to the last level.
    QVariantList firstChoicesBelow(const QVariant &criterion) const;
    // The rows that show stored rules.
    QList<KLSmartRuleRow> rowsForRules(const QVariantMap &rules) const;
    // The rules the rows stand for; "Smart_FilterList" is always there.
    static QVariantMap rulesFromRows(const QList<KLSmartRuleRow> &rows);

    // Dates of rule values: "yyyy-MM-dd hh:mm:ss.SSS" in local time, the
    // hour on the 12-hour clock, with ASCII digits in every locale.
    static QString textFromDate(const QDateTime &date);
    // Invalid for text that is no such date.
    static QDateTime dateFromText(const QString &text);

private:
    QVariantList criteriaForRule(const QVariantMap &rule) const;

    QVariantMap mDefaultRules;
};
