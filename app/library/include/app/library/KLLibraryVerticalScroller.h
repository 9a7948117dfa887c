#pragma once

#include "shared/ui/KLVerticalCustomScroller.h"

// The vertical scroller of the library's thumbnail grid: a flat grey slot
// with the organizer's slot pictures and a knob of three pieces as wide as
// the scroller, enabled pictures while the window is active and dimmed ones
// otherwise; no arrows. Slot pictures and knob show only while the knob is
// longer than it is wide.
class KLLibraryVerticalScroller : public KLVerticalCustomScroller
{
    Q_OBJECT

public:
    using KLVerticalCustomScroller::KLVerticalCustomScroller;

    static constexpr qreal kKnobCapLength = 10.0;
    static constexpr qreal kSlotPictureWidth = 16.0;

    void drawKnobSlotInRect(const QRectF &slotRect, bool highlight) override;
    void drawKnob() override;
    void drawArrow(Arrow arrow, int highlightPart) override;

private:
    void drawOrganizerSlot(const QRectF &slot);
};
