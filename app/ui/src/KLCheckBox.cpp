#include "app/ui/KLCheckBox.h"

#include "shared/ui/KLInterfaceImages.h"

#include <QEvent>

KLCheckBox::KLCheckBox(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
    // The pressed picture shows while pressed; the value stays.
    setButtonType(Type::MomentaryChange);
    setImagePosition(ImagePosition::ImageLeft);
    setAlignment(platform::TextAlignment::Left);
    mOnStateImage = KLInterfaceImages::imageNamed(QStringLiteral("Select_bt_active"));
    mOffStateImage = KLInterfaceImages::imageNamed(QStringLiteral("Select_bt_normal"));
    mPressedStateImage = KLInterfaceImages::imageNamed(QStringLiteral("Select_bt_press"));
    mDisabledOnStateImage = mOffStateImage;
    mDisabledOffStateImage = mOffStateImage;
    setAlternateImage(mPressedStateImage);
    updateImage();
    mTrackingArea = addTrackingArea({ bounds(), platform::TrackingArea::ActiveAlways, {}, 0 });
}

void KLCheckBox::setState(int value)
{
    Button::setState(value);
    updateImage();
}

void KLCheckBox::updateImage()
{
    const bool on = state() == 1;
    if (isEnabled())
        setImage(on ? mOnStateImage : mOffStateImage);
    else
        setImage(on ? mDisabledOnStateImage : mDisabledOffStateImage);
}

void KLCheckBox::refresh()
{
    updateImage();
    setAlternateImage(mPressedStateImage);
}

void KLCheckBox::changeEvent(QEvent *event)
{
    Button::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateImage();
}

platform::View *KLCheckBox::hitTest(const QPointF &pointInSuperview)
{
    return mDisableInteraction ? nullptr : Button::hitTest(pointInSuperview);
}

void KLCheckBox::mouseEntered(const platform::Event &)
{
    if (mDelegate)
        mDelegate->mouseEnteredOnCheckBox();
}

void KLCheckBox::mouseExited(const platform::Event &)
{
    if (mDelegate)
        mDelegate->mouseExitedFromCheckBox();
}

QVariant KLCheckBox::accessibilityValue() const
{
    return state() == 1;
}

bool KLCheckBox::accessibilityPerformPress()
{
    setState(state() == 1 ? 0 : 1);
    return sendAction(action(), target());
}
