#include "shared/ui/KLScrollView.h"

#include "platform/graphics/GraphicsContext.h"

KLScrollView::KLScrollView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Room for the ring around the content.
    setViewportMargins(kFocusRingWidth, kFocusRingWidth, kFocusRingWidth, kFocusRingWidth);
}

bool KLScrollView::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    if (event->type() != QEvent::Paint || !hasFocus())
        return handled;
    platform::GraphicsContext context(this, true);
    if (!context.isValid())
        return handled;
    const qreal inset = kFocusRingWidth / 2.0;
    platform::BezierPath ring = platform::BezierPath::withRoundedRect(
        QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius, kCornerRadius);
    ring.setLineWidth(kFocusRingWidth);
    QColor color = palette().color(QPalette::Highlight);
    color.setAlphaF(0.6f);
    context.setStrokeColor(color);
    context.strokePath(ring);
    return handled;
}

void KLScrollView::focusInEvent(QFocusEvent *event)
{
    QScrollArea::focusInEvent(event);
    update();
}

void KLScrollView::focusOutEvent(QFocusEvent *event)
{
    QScrollArea::focusOutEvent(event);
    update();
}
