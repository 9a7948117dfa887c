#pragma once

#include "platform/ui/Scroller.h"

// A scroller that clears what it covers and draws only the platform's knob.
class KLTextPropertiesScroller : public platform::Scroller
{
    Q_OBJECT
public:
    using Scroller::Scroller;

    void drawRect(const QRectF &dirtyRect) override;
};
