#include "shared/ui/KLScrollView.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLFocusRing.h"

KLScrollView::KLScrollView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Room for the ring around the content.
    const int ring = int(KLFocusRing::kWidth);
    setViewportMargins(ring, ring, ring, ring);
}

bool KLScrollView::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    if (event->type() != QEvent::Paint || !hasFocus())
        return handled;
    platform::GraphicsContext context(this, true);
    if (!context.isValid())
        return handled;
    const platform::GraphicsContext::Scope current(context);
    KLFocusRing::draw(QRectF(rect()), kCornerRadius, kCornerRadius, palette());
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
