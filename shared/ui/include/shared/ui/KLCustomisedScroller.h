#pragma once

#include "shared/ui/KLColourScroller.h"

// A hairline flat scroller, 2 points thick: the track white at 7 percent, the
// knob white at 14 percent.
class KLCustomisedScroller : public KLColourScroller<platform::Scroller>
{
    Q_OBJECT
public:
    explicit KLCustomisedScroller(Qt::Orientation orientation, QWidget *parent = nullptr);

    qreal scrollerWidth() const override { return 2.0; }
};
