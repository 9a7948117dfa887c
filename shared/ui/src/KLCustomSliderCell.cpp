/*
 * Draws a slider from images: a bar in two parts, completed and remaining, and a knob. The base
 * cell's bar rectangle is shifted and resized first and then split at the slider's value. Which
 * images are used depends on whether the slider's window is active.
 */
#include "shared/ui/KLCustomSliderCell.h"

#include "platform/ui/Slider.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLSliderBarSplit.h"

namespace {

platform::Image knobImage(bool active)
{
    return KLInterfaceImages::imageNamed(active ? QStringLiteral("Knob_ImageZoomSlider-N")
                                                : QStringLiteral("Knob_ImageZoomSlider_dis"));
}

} // namespace

bool KLCustomSliderCell::isWindowActive() const
{
    // A cell without a control view counts as inactive.
    return controlView() && controlView()->window()->isActiveWindow();
}

QRectF KLCustomSliderCell::sliderbarRectInRect(const QRectF &rect) const
{
    // The active image is measured in both states, so the bar keeps its place when the window
    // becomes inactive. With a knob thickness of 20 and an image 16 wide, a bar at x 0 and 100
    // wide moves to x 8 and becomes 84 wide.
    const qreal knobWidth = knobThickness();
    return QRectF(rect.x() + knobImage(true).size().width() / 2.0, rect.y() + 5.0,
                  rect.width() - knobWidth + 4.0, rect.height());
}

QRectF KLCustomSliderCell::barRectFlipped(bool flipped) const
{
    return sliderbarRectInRect(SliderCell::barRectFlipped(flipped));
}

void KLCustomSliderCell::drawBarInside(const QRectF &barRect, bool)
{
    const Images &images = isWindowActive() ? mActive : mInactive;
    const KLSliderBarSplit split = KLSliderBarSplit::split(barRect, controlView()->minValue(),
                                                           controlView()->maxValue(), controlView()->doubleValue());
    // The height comes from the image and the width from the split, so an image is stretched along
    // the bar but not across it.
    images.completed.drawInRect(
        QRectF(split.filled.x(), split.filled.y(), split.filled.width(), images.completed.size().height()));
    images.remaining.drawInRect(QRectF(split.remaining.x(), split.remaining.y(), split.remaining.width(),
                                       images.remaining.size().height()));
}

void KLCustomSliderCell::drawKnob(const QRectF &knobRect)
{
    const platform::Image knob = knobImage(isWindowActive());
    knob.drawInRect(QRectF(QPointF(knobRect.x() + 2, knobRect.y() + 1), knob.size()));
}

bool KLCustomSliderCell::startsTracking(const QPointF &point, const QRectF &cellFrame) const
{
    return QRectF(cellFrame.x(), kUntrackedTop, cellFrame.width(), cellFrame.height() - kUntrackedTop).contains(point);
}
