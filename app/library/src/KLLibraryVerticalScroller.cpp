/*
 * Paints the library's vertical scroller out of pictures. Slot and knob are each made of a top and
 * a bottom of fixed height with a middle stretched between them.
 */
#include "app/library/KLLibraryVerticalScroller.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLInterfaceImages.h"

namespace {

void drawPicture(const QString &name, const QRectF &rect)
{
    KLInterfaceImages::imageNamed(name).drawInRect(rect);
}

} // namespace

void KLLibraryVerticalScroller::drawKnobSlotInRect(const QRectF &slotRect, bool highlight)
{
    // The slot looks the same whether highlighted or not.
    static_cast<void>(highlight);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Saving and restoring keeps the grey fill colour out of later drawing.
    context->saveGraphicsState();
    context->setFillColor(0.682, 0.682, 0.682, 1);
    context->fillRect(slotRect);
    context->restoreGraphicsState();
}

void KLLibraryVerticalScroller::drawKnob()
{
    const QRectF knob = rectForPart(Knob);
    // A knob no taller than it is wide is left out, and the slot pictures with it.
    if (knob.height() <= knob.width())
        return;
    // Drawn first, so that the knob lies on top of it.
    drawOrganizerSlot(rectForPart(KnobSlot));
    const QString set = isWindowKey() ? QStringLiteral("enable") : QStringLiteral("disable");
    const QString prefix = QStringLiteral("scrollBar_") + set;
    const qreal x = knob.x();
    const qreal w = knob.width();
    drawPicture(prefix + QStringLiteral("_top"), QRectF(x, knob.y(), w, kKnobCapLength));
    drawPicture(prefix + QStringLiteral("_bottom"), QRectF(x, knob.y() + knob.height() - kKnobCapLength, w, kKnobCapLength));
    drawPicture(prefix + QStringLiteral("_middle"),
                QRectF(x, knob.y() + kKnobCapLength, w, knob.height() - 2 * kKnobCapLength));
}

void KLLibraryVerticalScroller::drawArrow(Arrow arrow, int highlightPart)
{
    static_cast<void>(arrow);
    static_cast<void>(highlightPart);
}

void KLLibraryVerticalScroller::drawOrganizerSlot(const QRectF &slot)
{
    const qreal x = slot.x();
    // For a slot 100 high at y 0, the top covers 2 to 10, the middle 10 to 90 and the bottom 90 to
    // 98.
    drawPicture(QStringLiteral("organizer_scroll_top"), QRectF(x, slot.y() + 2, kSlotPictureWidth, 8));
    drawPicture(QStringLiteral("organizer_scroll_bottom"), QRectF(x, slot.y() + slot.height() - 10, kSlotPictureWidth, 8));
    drawPicture(QStringLiteral("scroller_middle"),
                QRectF(x, slot.y() + 10, kSlotPictureWidth, slot.height() - 20));
}
