#include "app/ui/KLHoverImageButton.h"

KLHoverImageButton::KLHoverImageButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
    mTrackingArea = addTrackingArea({ bounds(), platform::TrackingArea::ActiveAlways, {}, 0 });
}

KLHoverImageButton::~KLHoverImageButton()
{
    removeTrackingArea(mTrackingArea);
}

void KLHoverImageButton::mouseEntered(const platform::Event &)
{
    setImage(mHoverImage);
    if (mDelegate)
        mDelegate->didMouseEnter();
}

void KLHoverImageButton::mouseExited(const platform::Event &)
{
    setImage(mNormalImage);
    if (mDelegate)
        mDelegate->didMouseExit();
}
