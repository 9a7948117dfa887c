#include "platform/ui/Button.h"

namespace platform {

Button::Button(QWidget *parent) : Control(parent)
{
}

void Button::setHighlighted(bool highlighted)
{
    if (mHighlighted == highlighted)
        return;
    mHighlighted = highlighted;
    setNeedsDisplay(true);
}

void Button::performClick()
{
    if (isEnabled())
        sendAction();
}

bool Button::isInside(const Event &event) const
{
    return bounds().contains(event.locationInView(*this));
}

void Button::mouseDown(const Event &event)
{
    if (event.isContextClick()) {
        View::mouseDown(event);
        return;
    }
    mTracking = true;
    setHighlighted(true);
}

void Button::mouseDragged(const Event &event)
{
    if (mTracking)
        setHighlighted(isInside(event));
}

void Button::mouseUp(const Event &event)
{
    if (!mTracking)
        return;
    mTracking = false;
    setHighlighted(false);
    if (isInside(event))
        sendAction();
}

} // namespace platform
