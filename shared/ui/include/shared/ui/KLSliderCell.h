#pragma once

#include "platform/ui/SliderCell.h"

// A flat bar with round ends split at the knob into a lighter filled part
// and a darker remaining part of greys; the platform's knob, or a grey oval
// while disabled.
class KLSliderCell : public platform::SliderCell
{
public:
    void drawBarInside(const QRectF &barRect, bool flipped) override;
    void drawKnob(const QRectF &knobRect) override;
};
