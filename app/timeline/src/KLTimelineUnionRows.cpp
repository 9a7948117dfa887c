/*
 * Sorts annotation cells into rows, gives each row of two or more cells its own behaviour, and
 * passes selection, drags, knob presses and painting on to these rows. The rows hold pointers to
 * cells owned elsewhere, so update has to run again whenever the cells are replaced or placed
 * anew. The selection handler reports a chosen cell, or null after a knob press.
 */
#include "app/timeline/KLTimelineUnionRows.h"

#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLTimelineUnionCell.h"
#include "app/timeline/KLUnionCellBehavior.h"

#include <map>
#include <utility>

KLTimelineUnionRows::KLTimelineUnionRows() = default;

KLTimelineUnionRows::~KLTimelineUnionRows() = default;

void KLTimelineUnionRows::clear()
{
    mRows.clear();
}

void KLTimelineUnionRows::update(const std::vector<std::unique_ptr<KLMovieTimelineCell>> &cells)
{
    clear();
    std::map<std::pair<double, double>, std::vector<KLMovieTimelineCell *>> rows;
    // Cells belong to one row when bottom edge and height are exactly equal: two cells with bottom
    // 80 and height 20 share a row, while one with height 19 starts another.
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : cells)
        if (dynamic_cast<const KLMovieAnnotationCell *>(cell.get()))
            rows[{ cell->frame().bottom(), cell->frame().height() }].push_back(cell.get());
    for (auto &[row, rowCells] : rows) {
        // A lone cell has nothing to overlap with, so it gets no behaviour and keeps its own
        // layout.
        if (rowCells.size() < 2)
            continue;
        auto behaviour = std::make_unique<KLUnionCellBehavior>();
        behaviour->setCellHeight(row.second);
        behaviour->setSelectionHandler([this](KLMovieTimelineCell &chosen) {
            if (mSelectionHandler)
                mSelectionHandler(&chosen);
        });
        behaviour->setGlobalMapper(mGlobalMapper);
        behaviour->setCells(std::move(rowCells));
        behaviour->update();
        mRows.push_back(std::move(behaviour));
    }
}

void KLTimelineUnionRows::selectionDidChange()
{
    for (const std::unique_ptr<KLUnionCellBehavior> &row : mRows)
        for (KLMovieTimelineCell *cell : row->cells()) {
            KLTimelineUnionCell *holder = row->unionOf(cell);
            // The union's present choice is compared first, so the row hears only of real changes
            // and not of every cell on each pass. Cells without a union are passed over.
            if (cell->isSelected() && holder && holder->selectedCell() != cell)
                row->didAddCellToSelection(cell);
            else if (!cell->isSelected() && holder && holder->selectedCell() == cell)
                row->didRemoveCellSelection(cell);
        }
}

void KLTimelineUnionRows::willStartAnnotationDrag()
{
    for (const std::unique_ptr<KLUnionCellBehavior> &row : mRows)
        row->willStartAnnotationDrag();
}

void KLTimelineUnionRows::didEndAnnotationDrag()
{
    for (const std::unique_ptr<KLUnionCellBehavior> &row : mRows)
        row->didEndAnnotationDrag();
}

KLTimelineUnionCell *KLTimelineUnionRows::unionWithKnobAt(const QPointF &point) const
{
    for (const std::unique_ptr<KLUnionCellBehavior> &row : mRows)
        for (const std::unique_ptr<KLTimelineUnionCell> &cell : row->unionCells())
            if (cell->knobContains(point))
                return cell.get();
    return nullptr;
}

void KLTimelineUnionRows::knobPressed(KLTimelineUnionCell &cell)
{
    cell.showMoreOptions();
    // Null tells the handler that no single cell is chosen.
    if (mSelectionHandler)
        mSelectionHandler(nullptr);
}

void KLTimelineUnionRows::draw(QPainter &painter, const QRectF &area) const
{
    for (const std::unique_ptr<KLUnionCellBehavior> &row : mRows)
        for (const std::unique_ptr<KLTimelineUnionCell> &cell : row->unionCells())
            if (cell->frame().united(cell->knobRect()).intersects(area))
                cell->draw(painter, area);
}
