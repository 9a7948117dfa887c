/*
 * Draws nothing but a centred title. Hover is stored as the highlight, which selects the alternate
 * title while the button is enabled.
 */
#include "app/ui/KLTextButton.h"

#include "shared/ui/KLTitleAttributes.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

void KLTextButton::setMouseHover(bool hover)
{
    setHighlighted(hover);
    KLAbstractHoverButton::setMouseHover(hover);
}

void KLTextButton::drawRect(const QRectF &)
{
    const bool alternate = isEnabled() && isHighlighted();
    platform::AttributedString title = alternate ? attributedAlternateTitle() : attributedTitle();
    // An empty alternate title draws nothing; it does not fall back to the normal one.
    if (title.isEmpty())
        return;
    const QSizeF size = platform::TextLayout::size(title);
    const QRectF box = bounds();
    // A 40 by 12 title in a 100 by 20 box at the origin starts at (30, 4).
    const QPointF origin(box.x() + box.width() / 2 - size.width() / 2, box.y() + box.height() / 2 - size.height() / 2);
    if (!isEnabled())
        title = KLTitleAttributes::disabledTitle(title);
    platform::GraphicsContext::current()->drawAttributedString(title, QRectF(origin, size));
}
