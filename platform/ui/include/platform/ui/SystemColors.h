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
    // Text of less importance: the label colour at 70 percent.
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
    // The two palettes of the interface; every text role reads at 4.5:1 or
    // more on the ground it is drawn on. The programs show every window in
    // the dark one; the gallery and the tests show the controls in both.
    static QPalette lightPalette();
    static QPalette darkPalette();
};

} // namespace platform
