#include "app/ui/KLContinousButton.h"

KLContinousButton::KLContinousButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setContinuous(true);
}

void KLContinousButton::mouseDown(const platform::Event &event)
{
    mPeriodicFired = false;
    Button::mouseDown(event);
}

bool KLContinousButton::sendAction(const QString &, platform::Responder *)
{
    if (!mRealTarget)
        return false;
    switch (actionEvent().type()) {
    case platform::EventType::Periodic:
        mPeriodicFired = true;
        mRealTarget->actionWithType(0, this);
        return true;
    case platform::EventType::LeftMouseUp:
        if (mPeriodicFired)
            return false;
        mRealTarget->actionWithType(1, this);
        return true;
    default:
        return false;
    }
}
