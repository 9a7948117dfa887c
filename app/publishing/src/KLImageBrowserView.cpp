/*
 * Shows a data source's images as a grid of titled cells and lets the user remove and reorder
 * them. The model is only a copy for display: the Delete key and a drop are handed to the data
 * source as row numbers, and reloadData then builds the cells anew. A drag is taken only from the
 * view itself, and mDragged carries its rows from startDrag to dropEvent.
 */
#include "app/publishing/KLImageBrowserView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPixmap>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString kDraggedItemsType = QStringLiteral("application/x-pixmosa-image-browser-items");
// The room under each image for its title.
constexpr int kTitleHeight = 20;

} // namespace

KLImageBrowserView::KLImageBrowserView(QWidget *parent) : QListView(parent)
{
    mItems = new QStandardItemModel(this);
    setModel(mItems);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    // Static cells turn the viewport's drops off, and drops reach the view
    // only through its viewport: without this a drag is never taken.
    viewport()->setAcceptDrops(true);
    setCellSize(QSize(120, 120));
}

KLImageBrowserView::~KLImageBrowserView() = default;

void KLImageBrowserView::setCellSize(const QSize &size)
{
    setGridSize(size);
    // Leaves a margin of 8 and the title's room: a cell of 120 by 120 gets an icon of 112 by 92.
    setIconSize(QSize(size.width() - 8, size.height() - kTitleHeight - 8));
}

// Rebuilds all cells, so the selection is lost. Without a data source the view is empty. Call it
// after setCellSize as well, since the images are scaled to the icon size here.
void KLImageBrowserView::reloadData()
{
    mItems->clear();
    const int count = mDataSource ? mDataSource->numberOfItemsInImageBrowser(*this) : 0;
    for (int index = 0; index < count; ++index) {
        const KLImageBrowserDataSource::Item shown = mDataSource->imageBrowserItemAtIndex(*this, index);
        auto *cell = new QStandardItem(shown.title);
        if (!shown.image.isNull())
            cell->setIcon(QIcon(QPixmap::fromImage(shown.image.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        cell->setToolTip(shown.title);
        cell->setEditable(false);
        // A drop belongs between cells, not on one.
        cell->setDropEnabled(false);
        mItems->appendRow(cell);
    }
}

QList<int> KLImageBrowserView::selectionIndexes() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection comes in the order it was made; the data source gets the rows ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int KLImageBrowserView::dropIndexAtPoint(const QPoint &point) const
{
    // Cells go left to right, line by line: the first one that lies on a
    // later line, or on the point's line to the right of the point, is where
    // the drop goes.
    const int count = mItems->rowCount();
    for (int row = 0; row < count; ++row) {
        const QRect cell = visualRect(mItems->index(row, 0));
        if (point.y() < cell.top() || (point.y() <= cell.bottom() && point.x() < cell.center().x()))
            return row;
    }
    // Right of the last cell or below it the drop goes to the end.
    return count;
}

void KLImageBrowserView::keyPressEvent(QKeyEvent *event)
{
    const bool removes = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    const QList<int> selected = selectionIndexes();
    // Other keys, and Delete with nothing to remove, keep the list view's usual handling.
    if (!removes || !mDataSource || selected.isEmpty()) {
        QListView::keyPressEvent(event);
        return;
    }
    mDataSource->imageBrowserRemoveItemsAtIndexes(*this, selected);
    reloadData();
}

void KLImageBrowserView::startDrag(Qt::DropActions)
{
    // exec below returns only when the drag is over, so dropEvent finds these rows while it runs.
    // Plain numbers survive the reload there, which indexes would not.
    mDragged = selectionIndexes();
    if (mDragged.isEmpty())
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    // The data is empty on purpose: the type alone marks the drag.
    data->setData(kDraggedItemsType, QByteArray());
    drag->setMimeData(data);
    drag->setPixmap(mItems->item(mDragged.first())->icon().pixmap(iconSize() / 2));
    // The items move only through the data source, in dropEvent.
    drag->exec(Qt::MoveAction);
    mDragged.clear();
}

bool KLImageBrowserView::isOwnDrag(const QDropEvent *event) const
{
    // Another view of this class uses the same type, so the source has to match too; its rows
    // would mean nothing here.
    return event->source() == this && event->mimeData()->hasFormat(kDraggedItemsType) && !mDragged.isEmpty();
}

void KLImageBrowserView::dragEnterEvent(QDragEnterEvent *event)
{
    if (isOwnDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KLImageBrowserView::dragMoveEvent(QDragMoveEvent *event)
{
    if (isOwnDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KLImageBrowserView::dropEvent(QDropEvent *event)
{
    if (!isOwnDrag(event) || !mDataSource) {
        event->ignore();
        return;
    }
    // The position counts the dragged cells as still in place: moving row 0 of four to the end
    // gives 4, not 3.
    const int destination = dropIndexAtPoint(event->position().toPoint());
    event->acceptProposedAction();
    // On false the data source changed nothing to show, and the cells and selection stay.
    if (mDataSource->imageBrowserMoveItemsAtIndexes(*this, mDragged, destination))
        reloadData();
}
