#pragma once

#include "shared/ui/KLCustomCheckBoxCell.h"

#include <QColor>

// A check box whose title is drawn in the system font of 12 points, cut at
// its end, aligned as the button says, in the enabled or the disabled colour
// by the button's state, whatever the title's own style.
class KLColouredTextButtonCell : public KLCustomCheckBoxCell
{
public:
    QColor enabledStateTextColor() const { return mEnabledStateTextColor; }
    void setEnabledStateTextColor(const QColor &color) { mEnabledStateTextColor = color; }
    QColor disabledStateTextColor() const { return mDisabledStateTextColor; }
    void setDisabledStateTextColor(const QColor &color) { mDisabledStateTextColor = color; }

    QRectF drawTitle(const platform::AttributedString &title, const QRectF &frame, platform::Button &button) override;

private:
    QColor mEnabledStateTextColor;
    QColor mDisabledStateTextColor;
};
