/*
 * Paints a table row's background from its state. While the row is a drop target this drawing is
 * skipped, whatever the state, and comes back once the flag is cleared.
 */
#include "shared/ui/KLCustomizedTableRowView.h"

#include "StateFill.h"

KLCustomizedTableRowView::KLCustomizedTableRowView(QWidget *parent) : View(parent)
{
}

void KLCustomizedTableRowView::setState(qint64 state)
{
    mState = state;
    setNeedsDisplay(true);
}

void KLCustomizedTableRowView::setTargetForDropOperation(bool target)
{
    mIsDropTarget = target;
    setNeedsDisplay(true);
}

void KLCustomizedTableRowView::drawRect(const QRectF &)
{
    if (mIsDropTarget)
        return;
    if (const std::optional<StateFill> fill = StateFill::forState(mState, true))
        fill->fill(bounds());
}
