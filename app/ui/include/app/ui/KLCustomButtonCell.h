#pragma once

#include "platform/ui/ButtonCell.h"

// While disabled, the title centred in the 12-point system font in white at
// 80 percent; enabled, as it stands.
class KLCustomButtonCell : public platform::ButtonCell
{
public:
    QRectF drawTitle(const platform::AttributedString &title, const QRectF &frame, platform::Button &button) override;
};
