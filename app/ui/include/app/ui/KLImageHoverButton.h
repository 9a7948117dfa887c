#pragma once

#include "app/ui/KLAbstractHoverButton.h"

// A hover button drawn at 90 percent while hovered and 75 percent while
// hovered and pressed.
class KLImageHoverButton : public KLAbstractHoverButton
{
    Q_OBJECT
public:
    using KLAbstractHoverButton::KLAbstractHoverButton;

    void drawRect(const QRectF &dirtyRect) override;
};
