#pragma once

#include "platform/ui/View.h"

#include <QList>
#include <functional>

class QFTableCellView;

// The one-column list of a QFMenu: rows of a fixed height from the top down,
// a gap between neighbours; a click selects a row.
class QFMenuTable : public platform::View
{
    Q_OBJECT
public:
    explicit QFMenuTable(QWidget *parent = nullptr);

    double rowHeight() const { return mRowHeight; }
    void setRowHeight(double height) { mRowHeight = height; }
    // The vertical gap between rows.
    double intercellSpacing() const { return mIntercellSpacing; }
    void setIntercellSpacing(double spacing) { mIntercellSpacing = spacing; }
    double columnWidth() const { return mColumnWidth; }
    void setColumnWidth(double width) { mColumnWidth = width; }

    // Asks for the rows again.
    void reloadData(qint64 rowCount, const std::function<QFTableCellView *(qint64 row)> &cellForRow);
    qint64 numberOfRows() const { return mCells.size(); }
    QFTableCellView *cellAtRow(qint64 row) const;
    // -1 for none.
    qint64 selectedRow() const { return mSelectedRow; }
    void selectRow(qint64 row);
    void setSelectionChangedHandler(std::function<void()> handler) { mSelectionChanged = std::move(handler); }
    QRectF rectOfRow(qint64 row) const;

    bool isFlipped() const override { return true; }
    void mouseDown(const platform::Event &event) override;

private:
    double mRowHeight = 32.0;
    double mIntercellSpacing = 2.0;
    double mColumnWidth = 0.0;
    QList<QFTableCellView *> mCells;
    qint64 mSelectedRow = -1;
    std::function<void()> mSelectionChanged;
};
