#include "app/ui/KLImageHoverButton.h"

#include "platform/graphics/GraphicsContext.h"

void KLImageHoverButton::drawRect(const QRectF &dirtyRect)
{
    qreal alpha = 1.0;
    if (mouseHover())
        alpha = isHighlighted() ? 0.75 : 0.9;
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->setAlpha(alpha);
    KLAbstractHoverButton::drawRect(dirtyRect);
    context->restoreGraphicsState();
}
