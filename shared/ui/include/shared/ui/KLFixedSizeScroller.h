#pragma once

#include "platform/ui/Scroller.h"

// In the overlay style the platform's scroller. In the legacy style it draws
// no track and a slim white knob: half as thick as the knob's place,
// centred in it, with round ends.
class KLFixedSizeScroller : public platform::Scroller
{
    Q_OBJECT
public:
    using Scroller::Scroller;

    // The slim knob within the platform's knob rectangle.
    static QRectF legacyKnobRect(const QRectF &knob, Qt::Orientation orientation);

    void drawKnobSlotInRect(const QRectF &slotRect, bool highlight) override;
    void drawKnob() override;
};
