#pragma once

#include <QColor>
#include <QPalette>

namespace platform {

// The desktop's named colours, taken from the application's palette, so
// that they follow the desktop's light or dark look. A new colour on every
// call.
class SystemColors
{
public:
    SystemColors() = delete;

    // Text of labels and of controls.
    static QColor labelColor();
    static QColor controlTextColor();
    static QColor disabledControlTextColor();
    // Text of less importance: the label colour at 55 percent.
    static QColor secondaryLabelColor();
    // The selection's colour.
    static QColor highlightColor();
    // A mid grey that reads on light and dark backgrounds.
    static QColor systemGrayColor();
    // The blue of accents and links (the palette's link colour).
    static QColor systemBlueColor();
    // The face of a push button and the field behind check boxes.
    static QColor controlColor();
    static QColor controlBackgroundColor();
    // The lines around controls.
    static QColor separatorColor();
    static QColor windowBackgroundColor();

    // The colour with its alpha replaced.
    static QColor withAlphaComponent(QColor color, qreal alpha);

    // Whether the palette is dark: its window colour is darker than its text.
    static bool isDark(const QPalette &palette);
    // The light palette that alerts are shown in, whatever the desktop's look.
    static QPalette lightPalette();
    // A dark palette, as a dark desktop gives; the gallery and tests use it.
    static QPalette darkPalette();
};

} // namespace platform
