#pragma once

#include "shared/ui/KLPopUpButton.h"

// A pop-up button of the panels that, while disabled, shows its title on a
// dark rounded backdrop.
class KLStampPopUPButton : public KLPopUpButton
{
public:
    using KLPopUpButton::KLPopUpButton;

    static constexpr qreal kBaselineOffsetFromBottom = -4.0;
    static constexpr qreal kCornerRadius = 4.0;

protected:
    void paintEvent(QPaintEvent *event) override;
};
