/*
 * Lists media items as a grid of icons and hands key presses, drags, removal and context menus to
 * its delegate. mItems holds the items and mModel one row for each, in the same order, so a row
 * number serves as the item's index everywhere. A change to the items therefore has to go through
 * reloadData().
 */
#include "app/videoeditor/KLMediaBrowserView.h"

#include "app/videoeditor/KLAssetCell.h"
#include "app/videoeditor/KLMediaBrowserCell.h"
#include "app/videoeditor/KLMediaBrowserDelegate.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

KLMediaBrowserView::KLMediaBrowserView(QWidget *parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setGridSize({ KLMediaBrowserCell::kCellWidth, KLMediaBrowserCell::kCellHeight });
    setItemDelegate(new KLMediaBrowserCell(this));
    setModel(&mModel);
}

KLMediaBrowserView::~KLMediaBrowserView() = default;

void KLMediaBrowserView::setItems(QList<std::shared_ptr<KLAssetCell>> items)
{
    mItems = std::move(items);
    for (const std::shared_ptr<KLAssetCell> &item : std::as_const(mItems))
        item->setViewLayer(this);
    reloadData();
}

void KLMediaBrowserView::reloadData()
{
    // Clearing the model also clears the selection, so the rows are noted first.
    const QList<int> selected = selectedRows();
    mModel.clear();
    for (const std::shared_ptr<KLAssetCell> &item : std::as_const(mItems)) {
        auto *row = new QStandardItem(item->imageTitle());
        row->setData(item->imageUID(), Qt::UserRole);
        row->setEditable(false);
        row->setSelectable(item->isSelectable());
        mModel.appendRow(row);
    }
    // The selection returns by position, not by item. A row past the new end gives an invalid
    // index, which selects nothing.
    for (const int row : selected)
        selectionModel()->select(mModel.index(row, 0), QItemSelectionModel::Select);
}

QList<int> KLMediaBrowserView::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection model promises no order, so the rows are sorted for the delegate.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void KLMediaBrowserView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_M:
    case Qt::Key_Escape:
        if (mDelegate) {
            mDelegate->keyDown(*event);
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // With nothing selected the key goes on to the list view.
        if (mDelegate && !selectedRows().isEmpty()) {
            mDelegate->removeItemsAtIndexes(selectedRows());
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void KLMediaBrowserView::startDrag(Qt::DropActions supportedActions)
{
    // Without a delegate or without data no drag begins. Otherwise the drag object takes over the
    // data.
    QMimeData *data = mDelegate ? mDelegate->writeItemsAtIndexes(selectedRows()) : nullptr;
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // Copying is preferred when it is among the supported actions.
    drag->exec(supportedActions & Qt::CopyAction ? Qt::CopyAction : supportedActions);
}

void KLMediaBrowserView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!mDelegate || !index.isValid()) {
        QListView::contextMenuEvent(event);
        return;
    }
    mDelegate->cellWasRightClicked(index.row(), event->globalPos());
}
