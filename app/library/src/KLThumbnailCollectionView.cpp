/*
 * Shows thumbnails as a wrapping grid or a one-row strip, and turns mouse, key and drop input into
 * signals or handler calls. setItemSize() gives the delegate and the grid one common cell size, on
 * which visualRect() and visibleDocumentKeys() rely. Scrolling and resizing are announced after
 * the base class has handled them, so a listener that then asks for the visible documents gets the
 * new state.
 */
#include "app/library/KLThumbnailCollectionView.h"

#include "KLThumbnailItemDelegate.h"
#include "app/library/KLLibraryVerticalScroller.h"
#include "app/library/KLThumbnailLayout.h"
#include "app/library/KLThumbnailListModel.h"

#include "shared/values/KLValue.h"

#include "platform/ui/ActionItem.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

KLThumbnailCollectionView::KLThumbnailCollectionView(QWidget *parent)
    : QListView(parent), mDelegate(new KLThumbnailItemDelegate(this))
{
    setItemDelegate(mDelegate);
    setVerticalScrollBar(new KLLibraryVerticalScroller(this));
    // Every cell is as large as the next: the list mode lays out rows of
    // equal squares, a few integers per cell (the icon mode places each
    // cell as a free item, 40 ms for a library of 90,000 pictures).
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionRectVisible(true);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    // The view is only a source of drags at first; setFileDropHandler() switches drops on.
    setDragDropMode(QAbstractItemView::DragOnly);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, KLValue::layoutSidebarBackgroundColor());
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);
    // Passes the initial size on, so that delegate and grid agree before a caller sets another.
    setItemSize(mItemSize);
}

// The enabling test is stored under the action name that validateMenuItem() looks up. Declaring an
// action again replaces its test.
void KLThumbnailCollectionView::declareCommand(const QString &action, std::function<void()> run,
                                               std::function<bool()> enabled)
{
    declareAction(action, [run = std::move(run)](QObject *) { run(); });
    mCommandEnabling.insert(action, std::move(enabled));
}

bool KLThumbnailCollectionView::validateMenuItem(QAction &item)
{
    // An action that was not declared yields an empty function, which must not be called; the item
    // is then disabled.
    const std::function<bool()> enabled = mCommandEnabling.value(platform::ActionItem::action(&item));
    return enabled && enabled();
}

void KLThumbnailCollectionView::setItemSize(QSize size)
{
    mItemSize = size;
    mDelegate->setItemSize(size);
    setGridSize(size + QSize(static_cast<int>(KLThumbnailLayout::kInterItemSpacing), static_cast<int>(KLThumbnailLayout::kLineSpacing)));
    // The layout is only scheduled, so several size changes in a row share one pass.
    scheduleDelayedItemsLayout();
}

QRect KLThumbnailCollectionView::visualRect(const QModelIndex &index) const
{
    // The list lays the items at the top left of their squares, and makes
    // those of a strip as tall as the view.
    const QRect square = rectForIndex(index);
    // An index without a place in the layout has no square, and shifting the rectangle would only
    // hide that from the caller.
    if (!square.isValid())
        return square;
    // Half of the spacing goes on each side: a 100 by 120 item in a 110 by 140 grid square gets
    // margins of 5 and 10. The square is in content coordinates, so the scroll offsets are
    // subtracted to reach viewport coordinates.
    const QSize margin = (gridSize() - mItemSize) / 2;
    return QRect(square.topLeft() + QPoint(margin.width() - horizontalOffset(), margin.height() - verticalOffset()),
                 mItemSize);
}

void KLThumbnailCollectionView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                            const QList<int> &roles)
{
    // A cell's size never follows what it shows: a thumbnail or a name that
    // arrives repaints its cell, and the grid is not laid out again (the list
    // view would lay out every cell for each of them).
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

// False for an invalid index too, so a caller looking for a document has to check validity as
// well, as documentRowAt() does.
bool KLThumbnailCollectionView::isEmptyCell(const QModelIndex &index) const
{
    return index.isValid() && index.data(KLThumbnailListModel::IsEmptyCellRole).toBool();
}

// Returns -1 both for blank space and for the empty cell.
int KLThumbnailCollectionView::documentRowAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() && !isEmptyCell(index) ? index.row() : -1;
}

QSet<QString> KLThumbnailCollectionView::visibleDocumentKeys() const
{
    QSet<QString> keys;
    // An empty grid size would lead to a division by zero below.
    if (!model() || gridSize().isEmpty())
        return keys;
    // The cells lie in rows of the grid (or one row for the strip): only the
    // rows around the scrolled position are looked at.
    const QRect area = viewport()->rect();
    const bool strip = !isWrapping();
    // A view narrower than one square still has one column.
    const int columns = strip ? 1 : std::max(1, area.width() / gridSize().width());
    const int offset = strip ? horizontalScrollBar()->value() / gridSize().width()
                             : verticalScrollBar()->value() / gridSize().height();
    // The 2 covers the lines cut off at both edges, and the bounds below add one more line on each
    // side. For a grid of 110 by 140, a viewport of 800 by 600 and a scroll value of 1400, there
    // are 7 columns, offset 10 and 6 lines, so rows 63 to 118 are tested.
    const int lines = (strip ? area.width() / gridSize().width() : area.height() / gridSize().height()) + 2;
    const int first = std::max(0, (offset - 1) * columns);
    const int last = std::min(model()->rowCount(), (offset + lines + 1) * columns);
    for (int row = first; row < last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        // The range above is generous; this test decides what really shows.
        if (visualRect(index).intersects(area))
            keys.insert(index.data(KLThumbnailListModel::DocumentKeyRole).toString());
    }
    // Rows without a document key contribute an empty string, which is no document.
    keys.remove(QString());
    return keys;
}

void KLThumbnailCollectionView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Return that ends a rename comes here from the editor as well.
        if (state() == EditingState)
            return;
        // Renaming needs exactly one selected cell; otherwise the key goes on to the base class.
        // The edit triggers are off, so editing is started explicitly.
        if (selectionModel() && selectionModel()->selectedIndexes().size() == 1) {
            edit(selectionModel()->selectedIndexes().first());
            return;
        }
        break;
    case Qt::Key_Space:
        // The count makes Space a toggle: the first press opens the preview, the second closes it
        // and returns the count to 0. Escape resets it too, so the next Space opens again.
        ++mSpaceKeyCount;
        if (mSpaceKeyCount == 1) {
            Q_EMIT quickPreviewRequested();
        } else if (mSpaceKeyCount == 2) {
            mSpaceKeyCount = 0;
            Q_EMIT quickPreviewCloseRequested();
        }
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        Q_EMIT deleteRequested(event->modifiers() & Qt::AltModifier);
        return;
    case Qt::Key_Escape:
        QListView::keyPressEvent(event);
        mSpaceKeyCount = 0;
        Q_EMIT quickPreviewCloseRequested();
        return;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void KLThumbnailCollectionView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base class does not see this click, so it cannot select the empty cell or start a drag
    // from it.
    if (event->button() == Qt::LeftButton && isEmptyCell(index)) {
        Q_EMIT emptyCellClicked();
        return;
    }
    // On macOS Qt reports the Control key as Meta, so a Control-click asks for the context menu
    // here. Outside the documents the row is -1 and the request is still sent.
    if (event->button() == Qt::LeftButton && event->modifiers() & Qt::MetaModifier) {
        const int row = documentRowAt(event->position().toPoint());
        // A cell outside the selection replaces it; a cell inside leaves it whole, so the menu can
        // apply to everything selected.
        if (row >= 0 && !selectionModel()->isSelected(index))
            selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        Q_EMIT contextMenuRequested(row, event->globalPosition().toPoint());
        return;
    }
    QListView::mousePressEvent(event);
}

void KLThumbnailCollectionView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        Q_EMIT documentDoubleClicked(index.row());
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void KLThumbnailCollectionView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    const int row = documentRowAt(event->pos());
    if (row >= 0 && !selectionModel()->isSelected(index))
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    Q_EMIT contextMenuRequested(row, event->globalPos());
}

void KLThumbnailCollectionView::setTrailingSpace(int width)
{
    // New margins resize the viewport and so set off another round of visible document updates,
    // which an unchanged width avoids.
    if (viewportMargins().right() != width)
        setViewportMargins(0, 0, width, 0);
}

void KLThumbnailCollectionView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    Q_EMIT visibleDocumentsChanged();
}

void KLThumbnailCollectionView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    Q_EMIT visibleDocumentsChanged();
}

void KLThumbnailCollectionView::setFileDropHandler(FileDropHandler handler)
{
    mFileDropHandler = std::move(handler);
    // The member is tested because the parameter has just been moved from. An empty handler turns
    // drops off again.
    setAcceptDrops(bool(mFileDropHandler));
}

// The handler is asked with perform false while the drag hovers and with true on release. It
// answers whether it takes the data.
void KLThumbnailCollectionView::offerFileDrop(QDropEvent *event, bool perform)
{
    if (mFileDropHandler && mFileDropHandler(*event, perform)) {
        // Copy is set before accepting, so that the source does not treat the drop as a move and
        // remove its data.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void KLThumbnailCollectionView::dragEnterEvent(QDragEnterEvent *event)
{
    offerFileDrop(event, false);
}

void KLThumbnailCollectionView::dragMoveEvent(QDragMoveEvent *event)
{
    offerFileDrop(event, false);
}

void KLThumbnailCollectionView::dropEvent(QDropEvent *event)
{
    offerFileDrop(event, true);
}
