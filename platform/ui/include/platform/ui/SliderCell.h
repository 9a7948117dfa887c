#pragma once

#include <QRectF>

namespace platform {

class Slider;

// How a Slider draws and where its parts lie: the bar it slides along and
// the knob. A slider owns one cell; subclasses change the drawing and, where
// they need to, the bar's place and which clicks start tracking. Rectangles
// are in the slider's coordinates (y down). Horizontal sliders only.
class SliderCell
{
public:
    static constexpr qreal kBarThickness = 4.0;
    static constexpr qreal kKnobDiameter = 18.0;

    virtual ~SliderCell();

    // Set by the slider that takes the cell.
    Slider *controlView() const { return mControlView; }

    // The knob's size across and along the bar.
    virtual qreal knobThickness() const;
    // The bar within the cell's frame.
    virtual QRectF barRectFlipped(bool flipped) const;
    // The knob at the slider's value.
    virtual QRectF knobRectFlipped(bool flipped) const;
    // Draws the bar, then the tick marks, then the knob.
    virtual void drawWithFrame(const QRectF &cellFrame);
    virtual void drawBarInside(const QRectF &barRect, bool flipped);
    virtual void drawKnob(const QRectF &knobRect);
    virtual void drawTickMarks();
    // Whether a press at `point` starts tracking the mouse.
    virtual bool startsTracking(const QPointF &point, const QRectF &cellFrame) const;

private:
    friend class Slider;
    Slider *mControlView = nullptr;
};

} // namespace platform
