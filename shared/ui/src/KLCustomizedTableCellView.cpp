#include "shared/ui/KLCustomizedTableCellView.h"

#include "StateFill.h"
#include "shared/values/KLValue.h"

void KLCustomizedTableCellView::setState(qint64 state)
{
    mState = state;
    setNeedsDisplay(true);
}

void KLCustomizedTableCellView::drawRect(const QRectF &)
{
    switch (mState) {
    case 0:
        StateFill { KLValue::defaultColor() }.fill(bounds());
        break;
    case 1:
        StateFill { QColor::fromRgbF(1 / 3.0f, 1 / 3.0f, 1 / 3.0f) }.fill(bounds());
        break;
    case 2:
    case 3:
        StateFill {}.fill(bounds());
        break;
    default:
        break;
    }
}
