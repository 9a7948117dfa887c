#pragma once

#include "platform/ui/Control.h"

#include <QList>
#include <QPointer>

namespace platform {

// A grid of cells, each a widget of the same size, laid out in rows from the
// top with a gap between neighbours. A click selects the cell under it and
// sends the action; without allowsEmptySelection() one cell stays selected.
class Matrix : public Control
{
    Q_OBJECT
public:
    explicit Matrix(QWidget *parent = nullptr);

    // Takes the cells over, row by row; every row as long as the first.
    void setCells(const QList<QList<QWidget *>> &rows);
    int numberOfRows() const { return int(mRows.size()); }
    int numberOfColumns() const { return mRows.isEmpty() ? 0 : int(mRows.first().size()); }
    QWidget *cellAtRow(int row, int column) const;
    QList<QWidget *> cells() const;
    // The row and column under a point of the matrix; false when none.
    bool getRow(int *row, int *column, const QPointF &point) const;

    QSizeF cellSize() const { return mCellSize; }
    void setCellSize(const QSizeF &size);
    QSizeF intercellSpacing() const { return mIntercellSpacing; }
    void setIntercellSpacing(const QSizeF &spacing);

    int selectedRow() const { return mSelectedRow; }
    int selectedColumn() const { return mSelectedColumn; }
    QWidget *selectedCell() const { return cellAtRow(mSelectedRow, mSelectedColumn); }
    void selectCellAtRow(int row, int column);
    bool allowsEmptySelection() const { return mAllowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { mAllowsEmptySelection = allows; }

    // Fills each cell's background with the colour, cells given later too.
    void setCellBackgroundColor(const QColor &color);
    QColor cellBackgroundColor() const { return mCellBackgroundColor; }

    void mouseDown(const Event &event) override;

private:
    void layoutCells();

    QList<QList<QPointer<QWidget>>> mRows;
    QSizeF mCellSize = QSizeF(80, 20);
    QSizeF mIntercellSpacing = QSizeF(1, 1);
    int mSelectedRow = -1;
    int mSelectedColumn = -1;
    bool mAllowsEmptySelection = true;
    QColor mCellBackgroundColor;
};

} // namespace platform
