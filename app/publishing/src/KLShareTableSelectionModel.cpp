/*
 * Routes selection changes of the table through its selectionFilter, which is given the rows held
 * now and the rows the command would lead to. Only the filter's answer reaches the base class;
 * without a filter, commands go straight there.
 */
#include "KLShareTableSelectionModel.h"

#include "app/publishing/KLShareTableView.h"

KLShareTableSelectionModel::KLShareTableSelectionModel(KLShareTableView &table)
    : QItemSelectionModel(table.model(), &table), mTable(table)
{
}

QList<int> KLShareTableSelectionModel::rowsOf(const QItemSelectionModel &model)
{
    QList<int> rows;
    // selectedRows() lists a row only when all its columns are selected, which is why select()
    // below spans full rows.
    for (const QModelIndex &index : model.selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void KLShareTableSelectionModel::select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command)
{
    // With mApplying set, a select made in response to the change isn't filtered again.
    if (mApplying || !mTable.selectionFilter()) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    // The scratch starts from the current selection because a command may be relative: with rows 1
    // and 2 held, toggling 2 proposes row 1 alone.
    QItemSelectionModel scratch(model());
    scratch.select(QItemSelectionModel::selection(), QItemSelectionModel::ClearAndSelect);
    scratch.select(selection, command);
    const QList<int> current = rowsOf(*this);
    const QList<int> proposed = rowsOf(scratch);
    if (proposed == current)
        return;
    const QList<int> chosen = mTable.selectionFilter()(current, proposed);
    if (chosen == current)
        return;
    QItemSelection rows;
    for (int row : chosen)
        rows.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
    mApplying = true;
    QItemSelectionModel::select(rows, QItemSelectionModel::ClearAndSelect);
    mApplying = false;
}
