/*
 * Arranges widgets in a grid of equally sized cells and turns a mouse press into a selected cell
 * and an action. setCells replaces the widgets, layoutCells derives their geometry from the cell
 * size and spacing, and getRow inverts that arithmetic to find the cell under a point. Cells are
 * held through QPointer, so a widget deleted elsewhere leaves an empty place that lookup, layout
 * and colouring skip.
 */
#include "platform/ui/Matrix.h"

namespace platform {

Matrix::Matrix(QWidget *parent) : Control(parent)
{
}

void Matrix::setCells(const QList<QList<QWidget *>> &rows)
{
    // The old cells are deleted before the new ones are added, so `rows` must not contain a widget
    // of the old grid. cells() returns its own list, which the deletions do not disturb.
    for (QWidget *cell : cells())
        delete cell;
    mRows.clear();
    for (const QList<QWidget *> &row : rows) {
        QList<QPointer<QWidget>> kept;
        for (QWidget *cell : row) {
            addSubview(cell);
            kept.append(cell);
        }
        mRows.append(kept);
    }
    // The selection is a position, not a widget, and would otherwise point at an unrelated new
    // cell.
    mSelectedRow = mSelectedColumn = -1;
    if (mCellBackgroundColor.isValid())
        setCellBackgroundColor(mCellBackgroundColor);
    layoutCells();
}

QWidget *Matrix::cellAtRow(int row, int column) const
{
    if (row < 0 || row >= mRows.size() || column < 0 || column >= mRows.at(row).size())
        return nullptr;
    return mRows.at(row).at(column);
}

QList<QWidget *> Matrix::cells() const
{
    QList<QWidget *> all;
    for (const QList<QPointer<QWidget>> &row : mRows)
        for (const QPointer<QWidget> &cell : row)
            if (cell)
                all.append(cell);
    return all;
}

bool Matrix::getRow(int *row, int *column, const QPointF &point) const
{
    // The pitch is the distance between the starts of neighbouring cells. With width 50 and
    // spacing 10 it is 60, so x = 115 gives column 1 but lies 55 into it, past the cell's 50 and
    // thus in the gap: no hit.
    const qreal pitchX = mCellSize.width() + mIntercellSpacing.width();
    const qreal pitchY = mCellSize.height() + mIntercellSpacing.height();
    if (point.x() < 0 || point.y() < 0 || pitchX <= 0 || pitchY <= 0)
        return false;
    const int c = int(point.x() / pitchX);
    const int r = int(point.y() / pitchY);
    // Rows may differ in length; cellAtRow rejects places beyond a row's end. The outputs stay
    // untouched on failure.
    if (!cellAtRow(r, c) || point.x() - c * pitchX >= mCellSize.width() || point.y() - r * pitchY >= mCellSize.height())
        return false;
    *row = r;
    *column = c;
    return true;
}

void Matrix::setCellSize(const QSizeF &size)
{
    mCellSize = size;
    layoutCells();
}

void Matrix::setIntercellSpacing(const QSizeF &spacing)
{
    mIntercellSpacing = spacing;
    layoutCells();
}

void Matrix::layoutCells()
{
    for (int r = 0; r < mRows.size(); ++r) {
        for (int c = 0; c < mRows.at(r).size(); ++c) {
            if (QWidget *cell = mRows.at(r).at(c))
                cell->setGeometry(QRectF(c * (mCellSize.width() + mIntercellSpacing.width()),
                                         r * (mCellSize.height() + mIntercellSpacing.height()), mCellSize.width(),
                                         mCellSize.height())
                                      .toRect());
        }
    }
}

void Matrix::selectCellAtRow(int row, int column)
{
    if (!cellAtRow(row, column)) {
        // An invalid position clears the selection, except where an empty one is not allowed and a
        // cell is selected.
        if (!mAllowsEmptySelection && selectedCell())
            return;
        row = column = -1;
    }
    mSelectedRow = row;
    mSelectedColumn = column;
    setNeedsDisplay(true);
}

void Matrix::setCellBackgroundColor(const QColor &color)
{
    mCellBackgroundColor = color;
    for (QWidget *cell : cells()) {
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window, color);
        cell->setPalette(palette);
        // A child widget does not fill itself with its palette's Window colour unless this is on.
        cell->setAutoFillBackground(true);
    }
}

void Matrix::mouseDown(const Event &event)
{
    int row = -1;
    int column = -1;
    if (getRow(&row, &column, event.locationInView(*this))) {
        selectCellAtRow(row, column);
        // Sent after the selection has changed, so the target can read the new cell.
        sendAction(action(), target());
    } else {
        selectCellAtRow(-1, -1);
    }
}

} // namespace platform
