#pragma once

#include "platform/ui/ButtonCell.h"

#include <QColor>

// A title in the enabled or the disabled text colour, in the button's font
// and alignment, cut at the tail.
class KLDrawCustomButtonCell : public platform::ButtonCell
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
