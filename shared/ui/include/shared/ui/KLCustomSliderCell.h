#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/SliderCell.h"

// The cell of KLSlider: the bar drawn from a completed and a remaining
// picture split at the knob, and the knob from the picture
// "Knob_ImageZoomSlider-N" ("Knob_ImageZoomSlider_dis" while the window is
// not active). The pictures come in a set for an active window and a set
// for an inactive one; the indicator pictures are kept but not drawn. Only
// presses from 8 points below the top track the mouse.
class KLCustomSliderCell : public platform::SliderCell
{
public:
    struct Images
    {
        platform::Image remaining;
        platform::Image completed;
        platform::Image indicator;
    };

    static constexpr qreal kUntrackedTop = 8.0;

    const Images &activeImages() const { return mActive; }
    void setActiveImages(const Images &images) { mActive = images; }
    const Images &inactiveImages() const { return mInactive; }
    void setInactiveImages(const Images &images) { mInactive = images; }

    // The bar in the rectangle R: right of half the knob picture, 5 points
    // down, as wide as R less the knob plus 4.
    QRectF sliderbarRectInRect(const QRectF &rect) const;

    QRectF barRectFlipped(bool flipped) const override;
    void drawBarInside(const QRectF &barRect, bool flipped) override;
    void drawKnob(const QRectF &knobRect) override;
    bool startsTracking(const QPointF &point, const QRectF &cellFrame) const override;

private:
    bool isWindowActive() const;

    Images mActive;
    Images mInactive;
};
