#include "shared/ui/KLSimpleHoverButton.h"

KLSimpleHoverButton::KLSimpleHoverButton(const QRectF &frame, const platform::Image &image, QWidget *parent)
    : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setImage(image);
    mDefaultImage = image;
    updateHoveringArea();
}

void KLSimpleHoverButton::updateHoveringArea()
{
    if (mTrackingArea)
        removeTrackingArea(mTrackingArea);
    mTrackingArea = addTrackingArea({ bounds(), platform::TrackingArea::ActiveInKeyWindow, {}, 0 });
}

void KLSimpleHoverButton::updateTrackingAreas()
{
    Button::updateTrackingAreas();
    updateHoveringArea();
}

void KLSimpleHoverButton::mouseEntered(const platform::Event &)
{
    setImage(mHoverImage);
    if (mEntered)
        return;
    mEntered = true;
    if (mHoverDelegate)
        mHoverDelegate->hoverDidBegin(this);
}

void KLSimpleHoverButton::mouseExited(const platform::Event &)
{
    setImage(mDefaultImage);
    if (!mEntered)
        return;
    if (mHoverDelegate)
        mHoverDelegate->hoverDidEnd(this);
    mEntered = false;
}

void KLSimpleHoverButton::mouseMoved(const platform::Event &event)
{
    Button::mouseMoved(event);
    // Only the active window's views follow the pointer.
    if (isActiveWindow() && !(image() == mHoverImage))
        setImage(mHoverImage);
}

void KLSimpleHoverButton::resetImage()
{
    setImage(mDefaultImage);
}
