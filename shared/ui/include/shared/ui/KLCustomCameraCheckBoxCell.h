#pragma once

#include "shared/ui/KLCustomCheckBoxCell.h"

// The camera's check box: our check box pictures, and while disabled its
// title in grey (88/255) at 11 points, cut at the tail, in the button's
// alignment.
class KLCustomCameraCheckBoxCell : public KLCustomCheckBoxCell
{
public:
    static constexpr qreal kDisabledTitlePointSize = 11;

    QRectF drawTitle(const platform::AttributedString &title, const QRectF &frame, platform::Button &button) override;
};
