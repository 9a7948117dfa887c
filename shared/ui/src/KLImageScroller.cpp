/*
 * Draws a scroller from named pictures: a slot, a knob in three pieces, and two arrows that sit
 * together. The orientation picks the pictures and the axis of each rectangle, and whether the
 * window is key picks the enabled or disabled set. Knob and arrows share one condition, drawsKnob,
 * so they appear and vanish together. The mouse handlers enclose the base class's press and
 * release handling between start() and end().
 */
#include "shared/ui/KLImageScroller.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLInterfaceImages.h"

#include <QTimer>

namespace {

platform::Image image(const QString &name)
{
    return KLInterfaceImages::imageNamed(name);
}

} // namespace

KLImageScroller::KLImageScroller(Qt::Orientation orientation, QWidget *parent) : Scroller(orientation, parent)
{
}

// The knob must be longer along the scrolling direction than it is across. A horizontal knob of 20
// by 15 is drawn, one of 15 by 15 is not.
bool KLImageScroller::drawsKnob(const QRectF &knob) const
{
    return orientation() == Qt::Horizontal ? knob.width() > knob.height() : knob.height() > knob.width();
}

// Cuts the knob into two caps of fixed length and a middle that takes the rest, all moved 1 point
// across the track. With caps of 5, a knob 40 long gives 5, 30 and 5. The start piece is the left
// or the top one.
KLImageScroller::KnobPieces KLImageScroller::knobPieces(const QRectF &k) const
{
    if (orientation() == Qt::Horizontal)
        return KnobPieces { QRectF(k.x(), k.y() + 1, kKnobEndLength, kKnobThickness),
                            QRectF(k.x() + kKnobEndLength, k.y() + 1, k.width() - 2 * kKnobEndLength, kKnobThickness),
                            QRectF(k.x() + k.width() - kKnobEndLength, k.y() + 1, kKnobEndLength, kKnobThickness) };
    return KnobPieces { QRectF(k.x() + 1, k.y(), kKnobThickness, kKnobEndLength),
                        QRectF(k.x() + 1, k.y() + kKnobEndLength, kKnobThickness, k.height() - 2 * kKnobEndLength),
                        QRectF(k.x() + 1, k.y() + k.height() - kKnobEndLength, kKnobThickness, kKnobEndLength) };
}

void KLImageScroller::drawKnobSlot()
{
    image(orientation() == Qt::Horizontal ? QStringLiteral("scroll_middle_horiz") : QStringLiteral("scroller_middle"))
        .drawInRect(rectForPart(KnobSlot));
}

void KLImageScroller::drawKnob()
{
    // The slot goes down first, as the ground for the knob, and stands alone when the knob is too
    // short.
    drawKnobSlot();
    const QRectF knob = rectForPart(Knob);
    if (!drawsKnob(knob))
        return;
    const QString set = isWindowKey() ? QStringLiteral("enable") : QStringLiteral("disable");
    const KnobPieces pieces = knobPieces(knob);
    using platform::BlendMode;
    if (orientation() == Qt::Horizontal) {
        const QString prefix = QStringLiteral("Horizontal_scrollBar_") + set;
        // The horizontal pictures run the other way round from the vertical ones: here the start
        // piece takes "_bottom" and the end piece "_top".
        image(prefix + QStringLiteral("_bottom")).drawInRect(pieces.start);
        // SourceAtop keeps the alpha already in the destination, so the piece shows only where
        // something, such as the slot, has been painted before.
        image(prefix + QStringLiteral("_middle")).drawInRect(pieces.middle, QRectF(), BlendMode::SourceAtop);
        image(prefix + QStringLiteral("_top")).drawInRect(pieces.end);
    } else {
        const QString prefix = QStringLiteral("scrollBar_") + set;
        image(prefix + QStringLiteral("_top")).drawInRect(pieces.start, QRectF(), BlendMode::SourceAtop);
        image(prefix + QStringLiteral("_middle")).drawInRect(pieces.middle, QRectF(), BlendMode::SourceAtop);
        image(prefix + QStringLiteral("_bottom")).drawInRect(pieces.end, QRectF(), BlendMode::SourceAtop);
    }
}

void KLImageScroller::drawArrow(Arrow arrow, int highlightPart)
{
    drawKnobSlot();
    if (drawsKnob(rectForPart(Knob)))
        drawTogetherArrows(arrow, highlightPart);
    // The slot is painted again over whatever the arrow pictures put inside its rectangle, so this
    // call has to stay last.
    drawKnobSlot();
}

// Both arrows at the far end; the increment arrow's call draws both, the
// decrement arrow's only its own. In a window that is not active both show
// disabled.
void KLImageScroller::drawTogetherArrows(Arrow arrow, int highlightPart)
{
    const QRectF increment = rectForPart(IncrementLine);
    const QRectF decrement = rectForPart(DecrementLine);
    const bool key = isWindowKey();
    const bool incrementPressed = highlightPart == IncrementArrow;
    const bool decrementPressed = highlightPart == DecrementArrow;
    if (orientation() == Qt::Horizontal) {
        // The pictures are larger than the parts they stand for. A decrement part at x = 100 is
        // drawn from 90 to 114 whatever its own width, and the increment picture reaches 1 point
        // past its part on both sides.
        const QRectF decrementRect(decrement.x() - 10, decrement.y(), 24, decrement.height());
        const QRectF incrementRect(increment.x() - 1, increment.y(), increment.width() + 2, increment.height());
        // An 18 point wide source is stretched to 20 and starts 1 point left of the view.
        image(QStringLiteral("horizontal_together_left"))
            .drawInRect(QRectF(-1, 0, 20, 15), QRectF(0, 0, 18, 15), platform::BlendMode::Normal, 1.0);
        if (!key) {
            image(QStringLiteral("horizontal_together_decrement_disabled")).drawInRect(decrementRect);
            image(QStringLiteral("horizontal_together_increment_disabled")).drawInRect(incrementRect);
            return;
        }
        if (arrow == IncrementArrow)
            image(incrementPressed ? QStringLiteral("scroll_right_click") : QStringLiteral("scroll_right_normal"))
                .drawInRect(incrementRect);
        image(decrementPressed ? QStringLiteral("scroll_left_click") : QStringLiteral("scroll_left_normal"))
            .drawInRect(decrementRect);
        return;
    }
    // The vertical counterpart: a decrement part at y = 100 is drawn from 90 to 115.
    const QRectF decrementRect(decrement.x(), decrement.y() - 10, decrement.width(), 25);
    const QRectF incrementRect(increment.x(), increment.y(), increment.width(), 17);
    image(QStringLiteral("scroll_top")).drawInRect(QRectF(0, 0, 15, 18));
    if (!key) {
        image(QStringLiteral("scroll_up_disabled")).drawInRect(decrementRect);
        image(QStringLiteral("scroll_down_disabled")).drawInRect(incrementRect);
        return;
    }
    image(decrementPressed ? QStringLiteral("scroll_up_click") : QStringLiteral("scroll_up_normal"))
        .drawInRect(decrementRect);
    if (arrow == IncrementArrow)
        image(incrementPressed ? QStringLiteral("scroll_down_click") : QStringLiteral("scroll_down_normal"))
            .drawInRect(incrementRect);
}

void KLImageScroller::mousePressEvent(QMouseEvent *event)
{
    start();
    Scroller::mousePressEvent(event);
}

void KLImageScroller::mouseReleaseEvent(QMouseEvent *event)
{
    Scroller::mouseReleaseEvent(event);
    // The zero timer puts end() off until control is back in the event loop, after the release has
    // been handled. With this as its context, the call is dropped if the scroller is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { end(); });
}
