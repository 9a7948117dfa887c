/*
 * A grid of image assets from which files can be dragged out but not dropped in. Each row is a
 * list entry holding the asset's path, with a KLImageItem on it that draws the picture. setItems
 * rebuilds the rows, and layOutGrid fits the cells to the width then and after each resize. The
 * delete keys only report the selected rows to onDelete; removing assets and calling setItems
 * again is left to the owner.
 */
#include "app/inspectors/KLImageAssetBrowser.h"

#include "app/inspectors/KLImageItem.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

#include <algorithm>

KLImageAssetBrowser::KLImageAssetBrowser(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("imageAssets"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layOutGrid();
    // The item widgets draw their own selection frame, and this signal does not say which rows
    // changed, so the state is copied to every row.
    QObject::connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        for (int row = 0; row < count(); ++row)
            if (KLImageItem *shown = imageItem(row))
                shown->setSelected(item(row)->isSelected());
    });
}

void KLImageAssetBrowser::layOutGrid()
{
    // A wrapping list keeps room for its vertical scroll bar.
    const int room = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) - 1;
    // The lower bound keeps the cell width above zero while the viewport is narrower than the
    // scroll bar, as can happen before the first real layout.
    const int width = std::max(kColumns, room / kColumns);
    setGridSize(QSize(width, kRowHeight));
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(QSize(width - 4, kRowHeight - 4));
}

void KLImageAssetBrowser::setItems(const QStringList &assetPaths, const QStringList &thumbnailPaths)
{
    // Cancelled before the rows go, so that thumbnails still waiting in the thread pool are not
    // made for them.
    for (int row = 0; row < count(); ++row)
        if (KLImageItem *shown = imageItem(row))
            shown->cancelGeneration();
    clear();
    for (qsizetype i = 0; i < assetPaths.size(); ++i) {
        auto *entry = new QListWidgetItem(this);
        entry->setData(Qt::UserRole, assetPaths.at(i));
        auto *shown = new KLImageItem;
        // Comes before displayImage, which looks at the asset's file to choose what to show.
        shown->setAsset(assetPaths.at(i));
        shown->titleField()->setText(QFileInfo(assetPaths.at(i)).completeBaseName());
        setItemWidget(entry, shown);
        // QList::value gives an empty path when there are fewer thumbnails than assets, where at()
        // would be out of range.
        shown->displayImage(thumbnailPaths.value(i));
    }
    layOutGrid();
}

QString KLImageAssetBrowser::assetPath(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(Qt::UserRole).toString() : QString();
}

KLImageItem *KLImageAssetBrowser::imageItem(int row) const
{
    // QListWidget::item gives null for a row out of range, which becomes a null result here, as
    // does a row without a KLImageItem.
    QListWidgetItem *entry = item(row);
    return entry ? dynamic_cast<KLImageItem *>(itemWidget(entry)) : nullptr;
}

QStringList KLImageAssetBrowser::mimeTypes() const
{
    return { QStringLiteral("text/uri-list") };
}

QMimeData *KLImageAssetBrowser::mimeData(const QList<QListWidgetItem *> &items) const
{
    QList<QUrl> urls;
    for (const QListWidgetItem *entry : items)
        urls.append(QUrl::fromLocalFile(entry->data(Qt::UserRole).toString()));
    // The drag that asks for this object takes ownership of it.
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

void KLImageAssetBrowser::keyPressEvent(QKeyEvent *event)
{
    // Without a handler the key goes to the list as usual. With one it is consumed even when
    // nothing is selected. The rows are passed on in selection order, which need not be sorted.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && onDelete) {
        QList<int> rows;
        for (const QModelIndex &index : selectionModel()->selectedIndexes())
            rows.append(index.row());
        if (!rows.isEmpty())
            onDelete(rows);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void KLImageAssetBrowser::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    layOutGrid();
}
