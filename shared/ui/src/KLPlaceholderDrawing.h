#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLStringDrawing.h"

#include <QWidget>

// Draws a text view's placeholder with its top-left corner at (5, -1) of the
// viewport, during the viewport's paint event.
inline void drawPlaceholder(QWidget &viewport, const platform::AttributedString &placeholder)
{
    platform::GraphicsContext context(&viewport, true);
    if (!context.isValid())
        return;
    const platform::GraphicsContext::Scope current(context);
    KLStringDrawing::drawInRect(placeholder, QRectF(5, -1, viewport.width() - 5, viewport.height() + 1));
}
