/*
 * Works out where a slider's bar, knob and tick marks lie and paints them, the knob last so that
 * it covers the rest. The cell keeps no value of its own: it reads range, value and bounds from
 * mControlView, which Slider::setCell() sets. Slider::trackTo() measures the pointer against the
 * same bar rectangle, so the knob's centre lands under the pointer.
 */
#include "platform/ui/SliderCell.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace platform {

SliderCell::~SliderCell() = default;

qreal SliderCell::knobThickness() const
{
    // In a slider lower than kKnobDiameter the knob shrinks to the height of the view.
    return mControlView ? std::min(kKnobDiameter, mControlView->bounds().height()) : kKnobDiameter;
}

QRectF SliderCell::barRectFlipped(bool) const
{
    if (!mControlView)
        return QRectF();
    const QRectF bounds = mControlView->bounds();
    const qreal knob = knobThickness();
    // Inset by half a knob at each end, so the knob stays within the bounds at both extremes: 100
    // wide with a knob of 20 gives a bar from 10 to 90. A view narrower than the knob gives a bar
    // of no width.
    return QRectF(bounds.x() + knob / 2.0, bounds.y() + (bounds.height() - kBarThickness) / 2.0,
                  std::max<qreal>(0.0, bounds.width() - knob), kBarThickness);
}

QRectF SliderCell::knobRectFlipped(bool flipped) const
{
    if (!mControlView)
        return QRectF();
    const QRectF bar = barRectFlipped(flipped);
    const qreal range = mControlView->maxValue() - mControlView->minValue();
    // An empty or reversed range puts the knob at the start. Otherwise, value 25 of 0 to 100 on a
    // bar from 10 to 90 centres it at 30.
    const qreal fraction = range > 0 ? (mControlView->doubleValue() - mControlView->minValue()) / range : 0.0;
    const qreal knob = knobThickness();
    const QRectF bounds = mControlView->bounds();
    return QRectF(bar.x() + fraction * bar.width() - knob / 2.0, bounds.y() + (bounds.height() - knob) / 2.0, knob,
                  knob);
}

void SliderCell::drawWithFrame(const QRectF &)
{
    const bool flipped = mControlView && mControlView->isFlipped();
    drawBarInside(barRectFlipped(flipped), flipped);
    drawTickMarks();
    drawKnob(knobRectFlipped(flipped));
}

void SliderCell::drawBarInside(const QRectF &barRect, bool)
{
    GraphicsContext *context = GraphicsContext::current();
    // Half the height as radius makes the ends of the bar full half circles.
    const qreal radius = barRect.height() / 2.0;
    const QPalette palette = mControlView->palette();
    context->setFillColor(palette.color(QPalette::Mid));
    context->fillPath(BezierPath::withRoundedRect(barRect, radius, radius));
}

void SliderCell::drawKnob(const QRectF &knobRect)
{
    GraphicsContext *context = GraphicsContext::current();
    const QRectF knob = knobRect.adjusted(1, 1, -1, -1);
    context->setFillColor(mControlView && mControlView->isEnabled() ? QColor(Qt::white) : QColor(220, 220, 220));
    context->fillPath(BezierPath::withOvalInRect(knob));
    BezierPath ring = BezierPath::withOvalInRect(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    ring.setLineWidth(1.0);
    context->setStrokeColor(QColor(0, 0, 0, 64));
    context->strokePath(ring);
}

void SliderCell::drawTickMarks()
{
    if (!mControlView || mControlView->numberOfTickMarks() < 1)
        return;
    GraphicsContext *context = GraphicsContext::current();
    const QRectF bar = barRectFlipped(mControlView->isFlipped());
    const int count = mControlView->numberOfTickMarks();
    const QRectF bounds = mControlView->bounds();
    context->setFillColor(mControlView->palette().color(QPalette::Mid));
    for (int i = 0; i < count; ++i) {
        // A single mark sits in the middle, which also avoids dividing by zero. Several run from
        // end to end: 5 marks on a bar from 10 to 90 stand at 10, 30, 50, 70 and 90.
        const qreal x = count == 1 ? bar.center().x() : bar.x() + bar.width() * qreal(i) / qreal(count - 1);
        context->fillRect(QRectF(x - 0.5, bounds.height() - 4.0, 1.0, 4.0));
    }
}

// A press anywhere in the slider starts tracking, so a click beside the knob moves it there at
// once.
bool SliderCell::startsTracking(const QPointF &, const QRectF &) const
{
    return true;
}

} // namespace platform
