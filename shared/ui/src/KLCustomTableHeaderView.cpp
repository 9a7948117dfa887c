/*
 * A header view in which chosen sections are painted by custom cells, while the others keep Qt's
 * own drawing. Cells are stored by logical index, so a cell stays with its column when the
 * sections are reordered.
 */
#include "shared/ui/KLCustomTableHeaderView.h"

#include "platform/graphics/GraphicsContext.h"

#include <QPainter>

KLCustomTableHeaderView::KLCustomTableHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

void KLCustomTableHeaderView::setHeaderCell(int logicalIndex, std::shared_ptr<KLCustomTableHeaderCell> cell)
{
    mCells.insert(logicalIndex, std::move(cell));
    viewport()->update();
}

KLCustomTableHeaderCell *KLCustomTableHeaderView::headerCell(int logicalIndex) const
{
    // An index without an entry yields an empty shared pointer and so null. The map keeps its
    // share of the cell; the caller gets a plain pointer.
    return mCells.value(logicalIndex).get();
}

void KLCustomTableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const KLCustomTableHeaderCell *cell = headerCell(logicalIndex);
    if (!cell) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The inner block makes sure that the context and its scope have ended before the painter is
    // restored.
    painter->save();
    {
        platform::GraphicsContext context(*painter, QSizeF(viewport()->size()), true);
        const platform::GraphicsContext::Scope current(context);
        context.clipToRect(QRectF(rect));
        // The whole column has to be selected; one selected cell in it is not enough.
        const bool highlighted = selectionModel() && highlightSections()
            && selectionModel()->isColumnSelected(logicalIndex, rootIndex());
        cell->drawWithFrame(QRectF(rect), highlighted);
    }
    painter->restore();
}
