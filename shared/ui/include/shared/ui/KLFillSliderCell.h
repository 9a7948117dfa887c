#pragma once

#include "platform/ui/SliderCell.h"

#include <QColor>

// A flat bar split at the knob into the fill colour and the remaining
// colour, square or with round ends, and an oval knob in the fill colour;
// while disabled both take the disabled colours of the values.
class KLFillSliderCell : public platform::SliderCell
{
public:
    KLFillSliderCell();

    QColor fillColor() const { return mFillColor; }
    void setFillColor(const QColor &color) { mFillColor = color; }
    QColor remainingColor() const { return mRemainingColor; }
    void setRemainingColor(const QColor &color) { mRemainingColor = color; }
    bool isRoundedcorner() const { return mIsRoundedCorner; }
    void setIsRoundedcorner(bool rounded) { mIsRoundedCorner = rounded; }
    bool isDefaultHeight() const { return mIsDefaultHeight; }
    void setIsDefaultHeight(bool defaultHeight) { mIsDefaultHeight = defaultHeight; }

    // The bar as drawn: a point lower and shorter unless of the default
    // height.
    QRectF drawnBarRect(const QRectF &barRect) const;
    // The oval of the knob: its rectangle inset by 3 on each side.
    static QRectF knobOvalRect(const QRectF &knobRect);

    void drawBarInside(const QRectF &barRect, bool flipped) override;
    void drawKnob(const QRectF &knobRect) override;

private:
    QColor mFillColor;
    QColor mRemainingColor;
    bool mIsRoundedCorner = false;
    bool mIsDefaultHeight = false;
};
