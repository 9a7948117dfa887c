/*
 * Draws the ordinary button and, while the shadow state is on, puts a fixed blue over its whole
 * bounds.
 */
#include "app/ui/KLShadowButton.h"

#include "shared/ui/KLFillDrawing.h"

KLShadowButton::KLShadowButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLShadowButton::setShadowState(bool on)
{
    setState(on ? kOnState : kOffState);
    mShadowState = on;
    setNeedsDisplay(true);
}

void KLShadowButton::drawRect(const QRectF &dirtyRect)
{
    Button::drawRect(dirtyRect);
    // Has to follow the base drawing, which would otherwise cover the blue.
    if (mShadowState)
        KLFillDrawing::replaceRect(bounds(), QColor::fromRgbF(0.2265625f, 0.75f, 0.93359375f, 1.0f));
}
