#pragma once

#include "platform/ui/ButtonCell.h"

// A radio button's title 3 points further right, and, while disabled, in grey
// (88/255) cut at the tail.
class KLCustomRadioButtonCell : public platform::ButtonCell
{
public:
    QRectF drawTitle(const platform::AttributedString &title, const QRectF &frame, platform::Button &button) override;
};
