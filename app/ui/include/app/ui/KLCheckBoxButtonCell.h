#pragma once

#include "platform/ui/ButtonCell.h"

// Puts the check box's picture at the button's leading edge, 5 points in from
// its top, whatever the height of the title.
class KLCheckBoxButtonCell : public platform::ButtonCell
{
public:
    void drawImage(const platform::Image &image, const QRectF &frame, platform::Button &button) override;
};
