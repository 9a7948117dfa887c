#pragma once

#include "platform/graphics/AttributedString.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

// One-line titles of the controls: the system font, and styled text measured
// and drawn in the current graphics context, where a font's point size counts
// in points of the view.
class KLStringDrawing
{
public:
    KLStringDrawing() = delete;

    // The desktop's interface font at `pointSize` (whole points), the same
    // size in labels and in drawn text.
    static QFont systemFontOfSize(qreal pointSize);
    // The width and line height of one line of text in the font.
    static QSizeF sizeOfString(const QString &string, const QFont &font);
    // Draws the first line of the text in its first run's font and colour,
    // aligned in rect as its paragraph style says and cut short with an
    // ellipsis when it is too wide and the style truncates. The line hangs
    // from the rect's top edge.
    static void drawInRect(const platform::AttributedString &text, const QRectF &rect);
    // The same with the line centred between the rect's top and bottom.
    static void drawCentredInRect(const platform::AttributedString &text, const QRectF &rect);
};
