#pragma once

#include "platform/ui/SliderCell.h"

// The cell of the timeline's zoom slider: the "Zoombar" picture along the
// bar and the "Zoom_Control" knob ("Zoom_Control_Pressed" while it is held).
class KLZoomSliderCell : public platform::SliderCell
{
public:
    void drawBarInside(const QRectF &barRect, bool flipped) override;
    void drawKnob(const QRectF &knobRect) override;
};
