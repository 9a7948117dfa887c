/*
 * Tracks whether the pointer is over a button through a single tracking area on its bounds;
 * entering and leaving inform the delegate first, then change the hover state and redraw.
 */
#include "app/ui/KLAbstractHoverButton.h"

KLAbstractHoverButton::KLAbstractHoverButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    // Flat: the title and the image without a bezel.
    setBordered(false);
    updateTrackingArea();
}

void KLAbstractHoverButton::updateTrackingArea()
{
    // Zero means no area yet; dropping the old one first keeps a second from piling up at each
    // update.
    if (mTrackingArea)
        removeTrackingArea(mTrackingArea);
    mTrackingArea = addTrackingArea({ bounds(), platform::TrackingArea::ActiveAlways, {}, 0 });
}

void KLAbstractHoverButton::updateTrackingAreas()
{
    Button::updateTrackingAreas();
    updateTrackingArea();
}

void KLAbstractHoverButton::setMouseHover(bool hover)
{
    if (hover == mMouseHover)
        return;
    mMouseHover = hover;
    setNeedsDisplay(true);
}

void KLAbstractHoverButton::mouseEntered(const platform::Event &)
{
    if (mDelegate)
        mDelegate->mouseDidEnter();
    setMouseHover(true);
}

void KLAbstractHoverButton::mouseExited(const platform::Event &)
{
    if (mDelegate)
        mDelegate->mouseDidExit();
    setMouseHover(false);
}

void KLAbstractHoverButton::showEvent(QShowEvent *event)
{
    // A button hidden while hovered would otherwise reappear highlighted; the delegate is not
    // told.
    setMouseHover(false);
    Button::showEvent(event);
}
