#pragma once

#include "app/library/KLSmartCriteria.h"

#include <QWidget>

class QVBoxLayout;

// The rule editor of the smart-collection sheet: the compound row (how the
// rules combine), then one row per rule, each a chain of cascading choices
// of the template and a text or date field for its value, with buttons to
// add a rule after it and to remove it.
class KLSmartRuleEditor : public QWidget
{
    Q_OBJECT

public:
    explicit KLSmartRuleEditor(KLSmartCriteria criteria, QWidget *parent = nullptr);

    // One empty rule of the first choices.
    void putNewRuleEditor();
    void editRules(const QVariantMap &rules);
    QVariantMap rules() const { return KLSmartCriteria::rulesFromRows(mRows); }
    const QList<KLSmartRuleRow> &rows() const { return mRows; }
    // Chooses the child at the index at the level of a row (as the user does).
    void choose(int row, int level, int childIndex);
    void setValue(int row, const QVariant &value);
    void addRuleAfter(int row);
    void removeRule(int row);

Q_SIGNALS:
    void rowsChanged();

private:
    void rebuild();
    QWidget *buildRow(int row);

    KLSmartCriteria mCriteria;
    QList<KLSmartRuleRow> mRows;
    QVBoxLayout *mLayout = nullptr;
};
