#pragma once

#include "platform/ui/Scroller.h"

// A scroller that draws no track of its own: what lies behind it shows
// through; its knob is the platform's.
class KLCustomScroller : public platform::Scroller
{
    Q_OBJECT
public:
    explicit KLCustomScroller(Qt::Orientation orientation, QWidget *parent = nullptr);

    void drawKnobSlotInRect(const QRectF &slotRect, bool highlight) override;
};
