#pragma once

#include "platform/ui/ButtonCell.h"

// The title of a pop-up button in the control text colour (at 80 percent
// while disabled), aligned as the button says and cut at the tail, in the
// frame the button gives.
class KLCustomisedButtonCell : public platform::ButtonCell
{
public:
    QRectF drawTitle(const platform::AttributedString &title, const QRectF &frame, platform::Button &button) override;
};
