/*
 * Draws a scroll bar's slot, knob and arrows itself and leaves the scrolling to QScrollBar.
 * rectForPart is the single source of geometry for both painting and hit testing, so the two
 * agree. A press records the part under the pointer, which hitPart reports and the arrows use for
 * their highlight until release. The drawing methods paint into the current GraphicsContext, which
 * paintEvent sets up.
 */
#include "platform/ui/Scroller.h"

#include "ScrollerStyle.h"
#include "platform/graphics/GraphicsContext.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>

namespace platform {

Scroller::Scroller(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    setStyle(new ScrollerStyle(this));
}

Scroller::~Scroller() = default;

void Scroller::setScrollerStyle(Style style)
{
    if (mStyle == style)
        return;
    mStyle = style;
    // The style decides the thickness in sizeHint, so layouts have to ask again.
    updateGeometry();
    update();
}

void Scroller::setKnobStyle(KnobStyle style)
{
    mKnobStyle = style;
    update();
}

qreal Scroller::scrollerWidth() const
{
    return mStyle == Style::Legacy ? kLegacyWidth : kOverlayWidth;
}

bool Scroller::isWindowKey() const
{
    return window() && window()->isActiveWindow();
}

QSize Scroller::sizeHint() const
{
    const int thickness = qRound(scrollerWidth());
    return orientation() == Qt::Horizontal ? QSize(100, thickness) : QSize(thickness, 100);
}

QSize Scroller::minimumSizeHint() const
{
    return sizeHint();
}

qreal Scroller::length() const
{
    return orientation() == Qt::Horizontal ? width() : height();
}

QRectF Scroller::axisRect(qreal start, qreal extent) const
{
    // A part squeezed out by its neighbours becomes empty instead of getting a negative extent.
    extent = std::max<qreal>(0.0, extent);
    return orientation() == Qt::Horizontal ? QRectF(start, 0, extent, height()) : QRectF(0, start, width(), extent);
}

// The slot starts at 0, and in the legacy style both arrows sit side by side after it. Take a slot
// of 200, values 0 to 300 and a page of 100: the knob is 200 * 100 / 400 = 50 long, if the minimum
// allows it. At value 150 it starts at 75, leaving 75 on either side for the page parts.
QRectF Scroller::rectForPart(Part part) const
{
    const qreal total = length();
    const qreal arrows = mStyle == Style::Legacy ? 2.0 * kArrowLength : 0.0;
    const qreal slot = std::max<qreal>(0.0, total - arrows);
    const qreal range = qreal(maximum()) - qreal(minimum());
    qreal knob = slot;
    // With no range the knob fills the slot. The lower bound is capped at the slot because
    // std::clamp needs ordered bounds, even in a very short scroller.
    if (range > 0)
        knob = std::clamp(slot * qreal(pageStep()) / (range + qreal(pageStep())), std::min(kMinimumKnobLength, slot),
                          slot);
    // Only the length the knob can travel is mapped, so at the maximum its end meets the slot's
    // end, to within a pixel of rounding.
    const qreal knobStart = range > 0
        ? QStyle::sliderPositionFromValue(minimum(), maximum(), value(), int(slot - knob), invertedAppearance())
        : 0.0;
    switch (part) {
    case KnobSlot:
        return axisRect(0, slot);
    case Knob:
        return axisRect(knobStart, knob);
    case DecrementPage:
        return axisRect(0, knobStart);
    case IncrementPage:
        return axisRect(knobStart + knob, slot - knobStart - knob);
    case DecrementLine:
        // Overlay scrollers have no arrows; the empty rect is neither hit nor drawn.
        return arrows > 0 ? axisRect(total - arrows, kArrowLength) : QRectF();
    case IncrementLine:
        return arrows > 0 ? axisRect(total - kArrowLength, kArrowLength) : QRectF();
    case NoPart:
        break;
    }
    return QRectF();
}

Scroller::Part Scroller::hitPart() const
{
    return mPressedPart;
}

void Scroller::mousePressEvent(QMouseEvent *event)
{
    mPressedPart = NoPart;
    // Neighbouring rects share an edge and QRectF::contains includes edges, so the order decides
    // and the knob comes first. KnobSlot is left out because it covers the knob and both page
    // parts.
    for (const Part part : { Knob, DecrementLine, IncrementLine, DecrementPage, IncrementPage }) {
        if (rectForPart(part).contains(event->position())) {
            mPressedPart = part;
            break;
        }
    }
    // Called after the part is known, so slots run by the base class's signals can read hitPart().
    QScrollBar::mousePressEvent(event);
}

void Scroller::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before the base class runs, so slots called on release already see NoPart.
    mPressedPart = NoPart;
    QScrollBar::mouseReleaseEvent(event);
    // Takes the highlight off a pressed arrow.
    update();
}

void Scroller::paintEvent(QPaintEvent *event)
{
    GraphicsContext context(this, true);
    if (!context.isValid())
        return;
    // Makes the context current for the drawing methods, which fetch it themselves.
    const GraphicsContext::Scope current(context);
    // The exposed rect is passed along, but drawRect ignores it and draws every part.
    drawRect(QRectF(event->rect()));
}

void Scroller::drawRect(const QRectF &)
{
    drawKnobSlotInRect(rectForPart(KnobSlot), false);
    if (mStyle == Style::Legacy) {
        // Presses on the knob or the slot highlight neither arrow, which -1 expresses.
        const int pressed = mPressedPart == IncrementLine ? IncrementArrow
            : mPressedPart == DecrementLine               ? DecrementArrow
                                                          : -1;
        drawArrow(IncrementArrow, pressed);
        drawArrow(DecrementArrow, pressed);
    }
    drawKnob();
}

void Scroller::drawKnobSlotInRect(const QRectF &slotRect, bool highlight)
{
    GraphicsContext *context = GraphicsContext::current();
    const QColor track = palette().color(QPalette::Window);
    // Factors above 100 darken, so the slot stays slightly darker than the window in any palette.
    context->setFillColor(highlight ? track.darker(125) : track.darker(108));
    context->fillRect(slotRect);
}

void Scroller::drawKnob()
{
    const QRectF knob = rectForPart(Knob);
    // With nothing to scroll rectForPart still returns a knob as long as the slot, so the range is
    // tested here too.
    if (knob.isEmpty() || maximum() <= minimum())
        return;
    // Inset across the scroller and a little along it, rounded at the ends.
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRectF inset = horizontal ? knob.adjusted(2, 3, -2, -3) : knob.adjusted(3, 2, -3, -2);
    // Half the thickness makes the ends semicircles: 16 across leaves 10 after the inset, and a
    // radius of 5.
    const qreal radius = (horizontal ? inset.height() : inset.width()) / 2.0;
    GraphicsContext *context = GraphicsContext::current();
    context->setFillColor(mKnobStyle == KnobStyle::Light ? QColor::fromRgbF(1, 1, 1, 0.5f)
                                                         : QColor::fromRgbF(0, 0, 0, 0.5f));
    context->fillPath(BezierPath::withRoundedRect(inset, radius, radius));
}

void Scroller::drawArrow(Arrow arrow, int highlightPart)
{
    const QRectF box = rectForPart(arrow == IncrementArrow ? IncrementLine : DecrementLine);
    if (box.isEmpty())
        return;
    GraphicsContext *context = GraphicsContext::current();
    const QColor track = palette().color(QPalette::Window);
    context->setFillColor(highlightPart == int(arrow) ? track.darker(130) : track.darker(112));
    context->fillRect(box);
    // A small triangle pointing the way the arrow scrolls.
    const QPointF c = box.center();
    const qreal s = 3.5;
    const bool forward = arrow == IncrementArrow;
    BezierPath triangle;
    if (orientation() == Qt::Horizontal) {
        // The sign mirrors the triangle. Forward, the tip lies 3.5 right of the centre and the
        // base 3.5 left of it, 7 high; the vertical case does the same downward.
        const qreal tip = forward ? s : -s;
        triangle.moveTo(QPointF(c.x() + tip, c.y()));
        triangle.lineTo(QPointF(c.x() - tip, c.y() - s));
        triangle.lineTo(QPointF(c.x() - tip, c.y() + s));
    } else {
        const qreal tip = forward ? s : -s;
        triangle.moveTo(QPointF(c.x(), c.y() + tip));
        triangle.lineTo(QPointF(c.x() - s, c.y() - tip));
        triangle.lineTo(QPointF(c.x() + s, c.y() - tip));
    }
    triangle.closePath();
    context->setFillColor(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    context->fillPath(triangle);
}

} // namespace platform
