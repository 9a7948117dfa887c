/*
 * Sets up a colour scroller with two translucent whites and switches it to the overlay style.
 */
#include "shared/ui/KLOverlayScroller.h"

#include "shared/values/KLValue.h"

KLOverlayScroller::KLOverlayScroller(Qt::Orientation orientation, QWidget *parent)
    : KLColourScroller(orientation, KLValue::colorFromHex(0xFFFFFF, 0.2), KLValue::colorFromHex(0xFFFFFF, 0.07),
                       parent)
{
    setScrollerStyle(Style::Overlay);
}
