/*
 * A scroller whose knob slot stays undrawn, because its override is empty.
 */
#include "shared/ui/KLCustomScroller.h"

KLCustomScroller::KLCustomScroller(Qt::Orientation orientation, QWidget *parent) : Scroller(orientation, parent)
{
}

void KLCustomScroller::drawKnobSlotInRect(const QRectF &, bool)
{
}
