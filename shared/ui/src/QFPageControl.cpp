/*
 * Draws a round button: a disc in the active colour while pressed, otherwise a ring in the
 * inactive colour. A mouse press or a call from outside sets the state, and a redraw follows only
 * when it changes.
 */
#include "shared/ui/QFPageControl.h"

#include "platform/graphics/GraphicsContext.h"

QFPageControl::QFPageControl(QWidget *parent) : Button(parent)
{
}

void QFPageControl::setIsPressed(bool pressed)
{
    if (mIsPressed == pressed)
        return;
    mIsPressed = pressed;
    setNeedsDisplay(true);
}

void QFPageControl::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const platform::BezierPath oval = platform::BezierPath::withOvalInRect(bounds());
    // Saved so that the oval clip ends with this drawing.
    context->saveGraphicsState();
    context->clipToPath(oval);
    if (mIsPressed) {
        context->setFillColor(mActiveColor);
        context->fillRect(bounds());
    } else {
        // Under the clip only the inner half of the line shows: a ring one
        // point wide.
        platform::BezierPath ring = oval;
        ring.setLineWidth(2.0);
        context->setStrokeColor(mInactiveColor);
        context->strokePath(ring);
    }
    context->restoreGraphicsState();
}

void QFPageControl::mouseDown(const platform::Event &event)
{
    // Lights the button before the base class handles the press, so navigation that follows can
    // still correct the state.
    setIsPressed(true);
    Button::mouseDown(event);
}
