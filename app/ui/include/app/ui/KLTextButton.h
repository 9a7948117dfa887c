#pragma once

#include "app/ui/KLAbstractHoverButton.h"

// A hover button that is only its title, centred: the alternate title while
// hovered (the hover highlights it), the title otherwise; disabled, the title
// at 30 percent of its colour's alpha.
class KLTextButton : public KLAbstractHoverButton
{
    Q_OBJECT
public:
    using KLAbstractHoverButton::KLAbstractHoverButton;

    void setMouseHover(bool hover) override;
    void drawRect(const QRectF &dirtyRect) override;
};
