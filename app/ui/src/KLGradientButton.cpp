#include "app/ui/KLGradientButton.h"

#include "GradientButtonDrawing.h"

#include "shared/values/NSColorFromHex.h"

KLGradientButton::KLGradientButton(const QRectF &frame, QWidget *parent)
    : Button(parent)
    , mColor1(QColor::fromRgbF(0.06f, 0.49f, 0.82f))
    , mColor2(QColor::fromRgbF(0.51f, 0.05f, 0.80f))
    , mColor3(QColor::fromRgbF(0.75f, 0.04f, 0.22f))
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLGradientButton::drawRect(const QRectF &)
{
    const GradientButtonDrawing drawing {
        { { mLocation1, mColor1 }, { mLocation2, mColor2 }, { mLocation3, mColor3 } }, mCornerRadius, mGradientAngle, 5
    };
    drawing.draw(bounds(), attributedTitle());
}

void KLGradientButton::mouseDown(const platform::Event &event)
{
    // The second click of a double click sends nothing.
    if (event.clickCount() > 1)
        return;
    Button::mouseDown(event);
}

KLDualColorButton::KLDualColorButton(const QRectF &frame, QWidget *parent)
    : Button(parent), mColor1(NSColorFromHex(0x6B2AFC, 1.0)), mColor2(NSColorFromHex(0xC32FFA, 1.0))
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLDualColorButton::drawRect(const QRectF &)
{
    const GradientButtonDrawing drawing { { { mLocation1, mColor1 }, { mLocation2, mColor2 } }, mCornerRadius,
                                          mGradientAngle, 3 };
    drawing.draw(bounds(), attributedTitle());
}

void KLDualColorButton::mouseDown(const platform::Event &event)
{
    if (event.clickCount() > 1)
        return;
    Button::mouseDown(event);
}
