#include "shared/ui/KLCustomizedTableRowView.h"

#include "StateFill.h"
#include "shared/values/KLValue.h"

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
    switch (mState) {
    case 0:
        StateFill { KLValue::defaultColor() }.fill(bounds());
        break;
    case 1:
        StateFill { QColor::fromRgbF(1 / 3.0f, 1 / 3.0f, 1 / 3.0f) }.fill(bounds());
        break;
    case 2:
        StateFill { KLValue::layoutSidebarBackgroundColor() }.fill(bounds());
        break;
    case 3:
        StateFill {}.fill(bounds());
        break;
    default:
        break;
    }
}
