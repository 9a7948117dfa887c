#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QLineEdit>
#include <QPalette>

// Draws into a text field during its paint event through a current graphics
// context in the field's own coordinates (y down), so that the field's own
// text drawing follows on top.
template<typename Draw>
void drawInField(QWidget &field, Draw draw)
{
    platform::GraphicsContext context(&field, true);
    if (!context.isValid())
        return;
    const platform::GraphicsContext::Scope current(context);
    draw(context, QRectF(field.rect()));
}

// A field that draws its own background: Qt's panel is left transparent.
inline void clearFieldPanel(QLineEdit &field)
{
    field.setFrame(false);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(palette);
}
