/*
 * Paints a table cell's background from its state; a state that has no fill leaves it bare.
 */
#include "shared/ui/KLCustomizedTableCellView.h"

#include "StateFill.h"

void KLCustomizedTableCellView::setState(qint64 state)
{
    mState = state;
    setNeedsDisplay(true);
}

void KLCustomizedTableCellView::drawRect(const QRectF &)
{
    if (const std::optional<StateFill> fill = StateFill::forState(mState, false))
        fill->fill(bounds());
}
