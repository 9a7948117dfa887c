/*
 * Shows share items as rows of a list, with each item's value kept under kItemRole in a model the
 * view owns. setContent replaces all rows and reloadItem one, while the selection goes in and out
 * as plain row numbers. Changes of selection are passed on to mSelectionDelegate if one is set.
 */
#include "app/publishing/KLShareCollectionView.h"

#include <QStandardItemModel>

#include <algorithm>

KLShareCollectionView::KLShareCollectionView(QWidget *parent) : QListView(parent), mModel(new QStandardItemModel(this))
{
    setModel(mModel);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void KLShareCollectionView::setContent(const QVariantList &items)
{
    // Clearing resets the model, which drops the selection without a selectionChanged, so the
    // delegate hears nothing of it.
    mModel->clear();
    for (const QVariant &item : items) {
        auto *cell = new QStandardItem;
        cell->setData(item, kItemRole);
        mModel->appendRow(cell);
    }
}

void KLShareCollectionView::reloadItem(int index, const QVariantMap &item)
{
    // item() answers null for a row the model lacks, so such an index changes nothing.
    if (QStandardItem *cell = mModel->item(index))
        cell->setData(item, kItemRole);
}

QList<int> KLShareCollectionView::selectionIndexes() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    // selectedIndexes() promises no order; callers that take the first entry get the lowest row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void KLShareCollectionView::setSelectionIndexes(const QList<int> &rows)
{
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = mModel->index(row, 0);
        // Unknown rows are skipped; if none is left, the select below just clears the selection.
        if (index.isValid())
            selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void KLShareCollectionView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (mSelectionDelegate)
        mSelectionDelegate->didSelectionChange();
}
