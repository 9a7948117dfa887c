/*
 * Keeps a value within a range and lets the mouse change it. The mouse handlers pass the pointer
 * to trackTo(), which measures it against the cell's bar and sets the value; the cell reads that
 * value back when it draws.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace platform {

Slider::Slider(QWidget *parent) : Control(parent)
{
    setCell(std::make_unique<SliderCell>());
}

Slider::~Slider() = default;

void Slider::setCell(std::unique_ptr<SliderCell> cell)
{
    // The cell must not be null. The previous one is destroyed here, and the new one needs the
    // back pointer to read the value and bounds.
    mCell = std::move(cell);
    mCell->mControlView = this;
    setNeedsDisplay(true);
}

void Slider::setMinValue(double value)
{
    mMinValue = value;
    // Clamps the present value again: with a value of 5, raising the minimum to 10 makes it 10. No
    // action is sent.
    setDoubleValue(mValue);
    setNeedsDisplay(true);
}

void Slider::setMaxValue(double value)
{
    mMaxValue = value;
    setDoubleValue(mValue);
    setNeedsDisplay(true);
}

void Slider::setDoubleValue(double value)
{
    // std::clamp() is undefined when the low end lies above the high one, so a reversed range
    // gives the minimum.
    const double clamped = mMaxValue >= mMinValue ? std::clamp(value, mMinValue, mMaxValue) : mMinValue;
    if (clamped == mValue)
        return;
    mValue = clamped;
    setNeedsDisplay(true);
}

void Slider::setNumberOfTickMarks(int count)
{
    mTickMarks = std::max(0, count);
    setNeedsDisplay(true);
}

void Slider::drawRect(const QRectF &)
{
    mCell->drawWithFrame(bounds());
}

void Slider::trackTo(const QPointF &point)
{
    const QRectF bar = mCell->barRectFlipped(isFlipped());
    // On a bar from 10 to 110, x 60 gives 0.5. Points past the ends count as the ends, and a bar
    // without width gives the minimum.
    const double fraction = bar.width() > 0 ? std::clamp((point.x() - bar.x()) / bar.width(), 0.0, 1.0) : 0.0;
    const double before = mValue;
    setDoubleValue(mMinValue + fraction * (mMaxValue - mMinValue));
    // Dragging on past an end leaves the value as it is and sends nothing more.
    if (mContinuous && mValue != before)
        sendAction(action(), target());
}

void Slider::mouseDown(const Event &event)
{
    const QPointF point = event.locationInView(*this);
    // A refused press clears the flag, so the drags and the release after it are ignored.
    if (event.isContextClick() || !mCell->startsTracking(point, bounds())) {
        mTracking = false;
        return;
    }
    mTracking = true;
    trackTo(point);
}

void Slider::mouseDragged(const Event &event)
{
    if (mTracking)
        trackTo(event.locationInView(*this));
}

void Slider::mouseUp(const Event &event)
{
    if (!mTracking)
        return;
    mTracking = false;
    trackTo(event.locationInView(*this));
    // Sent once per tracked press, even if the value ended where it began.
    if (!mContinuous)
        sendAction(action(), target());
}

} // namespace platform
