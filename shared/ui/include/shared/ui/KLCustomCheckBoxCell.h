#pragma once

#include "platform/ui/ButtonCell.h"

#include <QString>

// A check box drawn with the program's six pictures ("CheckBox01" …), chosen
// by the button's state (checked when not off), press and enabled state, at
// its own size centred in the image frame of a check box (Button::Type::
// Switch) without an image of its own.
class KLCustomCheckBoxCell : public platform::ButtonCell
{
public:
    // The picture's name: checked or not, then pressed, then disabled, the
    // last rule winning.
    static QString imageName(bool checked, bool highlighted, bool enabled);

    void drawImage(const platform::Image &image, const QRectF &frame, platform::Button &button) override;
};
