/*
 * An overlay scroller that hands its base class white at two strengths, 0.14 and 0.07.
 */
#include "shared/ui/KLCustomisedScroller.h"

#include "shared/values/KLValue.h"

KLCustomisedScroller::KLCustomisedScroller(Qt::Orientation orientation, QWidget *parent)
    : KLColourScroller(orientation, KLValue::colorFromHex(0xFFFFFF, 0.14), KLValue::colorFromHex(0xFFFFFF, 0.07),
                       parent)
{
    setScrollerStyle(Style::Overlay);
}
