#include "app/ui/KLPopOverClose.h"

#include "shared/ui/KLInterfaceImages.h"

KLPopOverClose::KLPopOverClose(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
    setImage(KLInterfaceImages::imageNamed(QStringLiteral("Quick_Preview_Cancel_Normal")));
    setImagePosition(ImagePosition::ImageOnly);
    updateTrackingArea();
}

void KLPopOverClose::updateTrackingArea()
{
    if (mTrackingArea)
        removeTrackingArea(mTrackingArea);
    mTrackingArea = addTrackingArea({ bounds(), platform::TrackingArea::ActiveAlways, {}, 0 });
}

void KLPopOverClose::updateTrackingAreas()
{
    Button::updateTrackingAreas();
    updateTrackingArea();
}

void KLPopOverClose::mouseEntered(const platform::Event &)
{
    setImage(KLInterfaceImages::imageNamed(QStringLiteral("Quick_Preview_Cancel_Hover")));
}

void KLPopOverClose::mouseExited(const platform::Event &)
{
    setImage(KLInterfaceImages::imageNamed(QStringLiteral("Quick_Preview_Cancel_Normal")));
}

void KLPopOverClose::mouseDown(const platform::Event &event)
{
    setImage(KLInterfaceImages::imageNamed(QStringLiteral("Quick_Preview_Cancel_Pressed")));
    Button::mouseDown(event);
}
