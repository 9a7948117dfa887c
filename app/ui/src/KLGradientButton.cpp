#include "app/ui/KLGradientButton.h"

#include "GradientButtonDrawing.h"

#include "shared/values/NSColorFromHex.h"

KLGradientButton::KLGradientButton(const QRectF &frame, QWidget *parent)
    : Button(parent), mColor1(QColor::fromRgbF(0.06f, 0.49f, 0.82f)), mColor2(QColor::fromRgbF(0.51f, 0.05f, 0.80f)), mColor3(QColor::fromRgbF(0.75f, 0.04f, 0.22f))
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLGradientButton::setStopsAndTitleOffset(int stops, qreal titleOffset)
{
    mStopCount = stops;
    mTitleOffset = titleOffset;
}

void KLGradientButton::drawRect(const QRectF &)
{
    QList<platform::GradientStop> stops { { mLocation1, mColor1 }, { mLocation2, mColor2 } };
    if (mStopCount > 2)
        stops.append({ mLocation3, mColor3 });
    const GradientButtonDrawing drawing { stops, mCornerRadius, mGradientAngle, mTitleOffset };
    drawing.draw(bounds(), attributedTitle());
}

void KLGradientButton::mouseDown(const platform::Event &event)
{
    // The second click of a double click sends nothing.
    if (event.clickCount() > 1)
        return;
    Button::mouseDown(event);
}

KLDualColorButton::KLDualColorButton(const QRectF &frame, QWidget *parent) : KLGradientButton(frame, parent)
{
    setStopsAndTitleOffset(2, 3);
    setCornerRadius(2.0);
    setColor1(NSColorFromHex(0x6B2AFC, 1.0));
    setColor2(NSColorFromHex(0xC32FFA, 1.0));
    setLocation1(0.0);
    setLocation2(1.0);
}
