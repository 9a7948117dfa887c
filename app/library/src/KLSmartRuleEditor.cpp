/*
 * Shows smart collection rules as rows of combo boxes, labels and value fields, and keeps them in
 * mRows. Changes to a row's criteria or to the number of rows go into mRows first, and rebuild()
 * then recreates the widgets and emits rowsChanged(). Editing a value only updates mRows and emits
 * the signal. Row 0 is the compound selection and the rows after it are rules.
 */
#include "app/library/KLSmartRuleEditor.h"

#include "KLLibraryStrings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

KLSmartRuleEditor::KLSmartRuleEditor(KLSmartCriteria criteria, QWidget *parent)
    : QWidget(parent), mCriteria(std::move(criteria)), mLayout(new QVBoxLayout(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    putNewRuleEditor();
}

void KLSmartRuleEditor::putNewRuleEditor()
{
    mRows = mCriteria.newRows();
    rebuild();
}

void KLSmartRuleEditor::editRules(const QVariantMap &rules)
{
    mRows = mCriteria.rowsForRules(rules);
    rebuild();
}

// Replaces the choice at one level and everything below it. With the path A, B, C, choosing X at
// level 1 gives A, X and then the first choice at each level below X.
void KLSmartRuleEditor::choose(int row, int level, int childIndex)
{
    if (row < 0 || row >= mRows.size())
        return;
    KLSmartRuleRow &edited = mRows[row];
    const auto rowType = row == 0 ? KLSmartCriteria::RowType::Compound : KLSmartCriteria::RowType::Simple;
    const QVariant parent = level == 0 ? QVariant() : edited.criteria.value(level - 1);
    const QVariantList choices = mCriteria.children(parent, rowType);
    // A level equal to the path's length is allowed, because buildRow() offers one more level than
    // has been chosen. A larger one would leave a gap in the path.
    if (childIndex < 0 || childIndex >= choices.size() || level > edited.criteria.size())
        return;
    // The old value is handed on so that text already typed can survive the new choice.
    const QVariant present = edited.value;
    edited.criteria = edited.criteria.mid(0, level);
    edited.criteria.append(choices.at(childIndex));
    QVariantList below = mCriteria.children(choices.at(childIndex), rowType);
    while (!below.isEmpty()) {
        edited.criteria.append(below.first());
        below = mCriteria.children(below.first(), rowType);
    }
    edited.value = KLSmartCriteria::initialValue(edited.criteria.last(), present, QDateTime::currentDateTime());
    rebuild();
}

// Doesn't rebuild, because that would destroy the field the user is typing in. Row 0 holds no
// value and is left alone.
void KLSmartRuleEditor::setValue(int row, const QVariant &value)
{
    if (row > 0 && row < mRows.size())
        mRows[row].value = value;
    Q_EMIT rowsChanged();
}

void KLSmartRuleEditor::addRuleAfter(int row)
{
    const QList<KLSmartRuleRow> fresh = mCriteria.newRows();
    // The lower bound keeps the compound row first. With three rows, adding after row 0 inserts at
    // 1 and after row 2 at 3, the end. The clamp needs at least one row, which the constructor
    // ensures by filling mRows.
    mRows.insert(std::clamp<qsizetype>(row + 1, 1, mRows.size()), fresh.last());
    rebuild();
}

void KLSmartRuleEditor::removeRule(int row)
{
    // The compound row can't be removed, nor can the last remaining rule: with three rows a rule
    // may go, with two it stays.
    if (row <= 0 || row >= mRows.size() || mRows.size() <= 2)
        return;
    mRows.removeAt(row);
    rebuild();
}

void KLSmartRuleEditor::rebuild()
{
    // The rows go later: a choice of one of them may be what rebuilds them.
    while (QLayoutItem *item = mLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden at once to keep it from
            // showing beside the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over ownership of the layout item, and the item does not own its widget,
        // so both are disposed of separately.
        delete item;
    }
    for (int row = 0; row < mRows.size(); ++row)
        mLayout->addWidget(buildRow(row));
    mLayout->addStretch(1);
    Q_EMIT rowsChanged();
}

// The connections capture the row and level numbers by value. They stay right because adding,
// removing or choosing rebuilds all rows.
QWidget *KLSmartRuleEditor::buildRow(int row)
{
    auto *line = new QWidget(this);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(4, 2, 4, 2);
    const KLSmartRuleRow &shown = mRows.at(row);
    const auto rowType = row == 0 ? KLSmartCriteria::RowType::Compound : KLSmartCriteria::RowType::Simple;
    // Runs one level past the chosen path, so a row with empty criteria still offers its top
    // choices.
    for (int level = 0; level <= shown.criteria.size(); ++level) {
        const QVariant parent = level == 0 ? QVariant() : shown.criteria.value(level - 1);
        const QVariantList choices = mCriteria.children(parent, rowType);
        const QVariant chosen = shown.criteria.value(level);
        if (KLSmartCriteria::valueKind(chosen) != KLSmartCriteria::ValueKind::None)
            break; // a value item shows as its field
        if (choices.isEmpty())
            break;
        // A single string leaves nothing to choose, so it is shown as connecting text.
        if (choices.size() == 1 && choices.first().typeId() == QMetaType::QString) {
            layout->addWidget(new QLabel(choices.first().toString(), line));
            continue;
        }
        auto *combo = new QComboBox(line);
        for (const QVariant &choice : choices)
            combo->addItem(KLSmartCriteria::displayName(choice));
        // A criterion that isn't among the choices gives index -1, which leaves the box without a
        // selection.
        combo->setCurrentIndex(static_cast<int>(choices.indexOf(chosen)));
        // activated fires on user action only, so setting the index from code never leads back
        // into choose().
        connect(combo, &QComboBox::activated, this, [this, row, level](int index) { choose(row, level, index); });
        layout->addWidget(combo);
    }
    // For an empty path the index is -1, and QList::value() then returns an invalid variant, which
    // has no value kind.
    switch (KLSmartCriteria::valueKind(shown.criteria.value(shown.criteria.size() - 1))) {
    case KLSmartCriteria::ValueKind::Text: {
        auto *field = new QLineEdit(shown.value.toString(), line);
        field->setMinimumWidth(130);
        connect(field, &QLineEdit::textEdited, this, [this, row](const QString &text) { setValue(row, text); });
        layout->addWidget(field);
        break;
    }
    case KLSmartCriteria::ValueKind::Date: {
        auto *field = new QDateEdit(shown.value.toDateTime().date(), line);
        field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        field->setCalendarPopup(true);
        connect(field, &QDateEdit::dateChanged, this,
                [this, row](QDate date) { setValue(row, QDateTime(date, QTime(0, 0))); });
        layout->addWidget(field);
        break;
    }
    case KLSmartCriteria::ValueKind::None:
        break;
    }
    layout->addStretch(1);
    if (row > 0) {
        auto *remove = new QToolButton(line);
        remove->setText(QStringLiteral("−"));
        remove->setAccessibleName(libraryText("Remove_Rule"));
        // Mirrors the limit in removeRule(), so the button is disabled when it would do nothing.
        remove->setEnabled(mRows.size() > 2);
        connect(remove, &QToolButton::clicked, this, [this, row] { removeRule(row); });
        layout->addWidget(remove);
    }
    auto *add = new QToolButton(line);
    add->setText(QStringLiteral("+"));
    add->setAccessibleName(libraryText("Add_Rule"));
    connect(add, &QToolButton::clicked, this, [this, row] { addRuleAfter(row); });
    layout->addWidget(add);
    return line;
}
