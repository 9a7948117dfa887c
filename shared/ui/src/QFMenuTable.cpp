/*
 * Lays out cells in one column and keeps track of the selected row. reloadData() asks a callback
 * for each row's cell and places it, and a mouse press goes through selectRow(), which reports a
 * change to the owner.
 */
#include "shared/ui/QFMenuTable.h"

#include "shared/ui/QFTableCellView.h"

QFMenuTable::QFMenuTable(QWidget *parent) : View(parent)
{
}

void QFMenuTable::reloadData(qint64 rowCount, const std::function<QFTableCellView *(qint64 row)> &cellForRow)
{
    qDeleteAll(mCells);
    mCells.clear();
    // Set directly, so a reload clears the selection without calling the handler.
    mSelectedRow = -1;
    for (qint64 row = 0; row < rowCount; ++row) {
        QFTableCellView *cell = cellForRow(row);
        addSubview(cell);
        cell->setFrame(rectOfRow(row));
        mCells.append(cell);
    }
}

QFTableCellView *QFMenuTable::cellAtRow(qint64 row) const
{
    return row >= 0 && row < mCells.size() ? mCells.at(row) : nullptr;
}

QRectF QFMenuTable::rectOfRow(qint64 row) const
{
    // With rows 20 high and a spacing of 2, row 2 starts at y 44.
    return QRectF(0, double(row) * (mRowHeight + mIntercellSpacing), mColumnWidth, mRowHeight);
}

void QFMenuTable::selectRow(qint64 row)
{
    if (row == mSelectedRow)
        return;
    // Stored before the handler runs, because QFMenu reads the selected row from inside it.
    mSelectedRow = row;
    if (mSelectionChanged)
        mSelectionChanged();
}

void QFMenuTable::mouseDown(const platform::Event &event)
{
    const QPointF point = event.locationInView(*this);
    for (qint64 row = 0; row < mCells.size(); ++row) {
        // A press in the gap between two rows hits neither and leaves the selection as it is.
        if (rectOfRow(row).contains(point)) {
            selectRow(row);
            return;
        }
    }
}
