#pragma once

#include "shared/ui/KLColourScroller.h"
#include "shared/ui/KLCustomScroller.h"

// A thin flat scroller, 6 points thick, in the overlay style: the track white
// at 7 percent, the knob white at 20 percent.
class KLOverlayScroller : public KLColourScroller<KLCustomScroller>
{
    Q_OBJECT
public:
    explicit KLOverlayScroller(Qt::Orientation orientation, QWidget *parent = nullptr);

    qreal scrollerWidth() const override { return 6.0; }
};
