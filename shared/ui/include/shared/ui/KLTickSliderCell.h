#pragma once

#include "platform/ui/SliderCell.h"

// A flat grey bar with round ends and no filled part, a point thinner at top
// and bottom; knob and tick marks are the platform's.
class KLTickSliderCell : public platform::SliderCell
{
public:
    void drawBarInside(const QRectF &barRect, bool flipped) override;
};
