/*
 * Gives the interface its named colours and builds the light and dark palettes. The getters, apart
 * from the fixed grey, read the application's palette at each call and keep no copy, so a new
 * palette shows at the next call. lightPalette() and darkPalette() only return a palette; the
 * getters follow it once it has been set on the application.
 */
#include "platform/ui/SystemColors.h"

#include <QApplication>

namespace platform {

namespace {

QPalette palette()
{
    return QApplication::palette();
}

QColor scaledAlpha(QColor color, qreal alpha)
{
    // Multiplies the alpha the colour already has: 0.5 scaled by 0.7 gives 0.35.
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// The alpha of the label colour in texts of less importance: they still read
// at 4.5:1 on the window's ground.
constexpr qreal kSecondaryAlpha = 0.7;

// A palette of the given faces: window, text, base, button, highlight and
// link, and the placeholder text of empty fields, solid so that it reads on
// whatever ground a field paints.
QPalette makePalette(const QColor &window, const QColor &text, const QColor &base, const QColor &button,
                     const QColor &highlight, const QColor &link, const QColor &placeholder)
{
    // The constructor derives the roles not set below, such as the Mid that SliderCell paints
    // with, from these two colours. Each setColor() without a group then sets its role for all
    // groups.
    QPalette result(button, window);
    result.setColor(QPalette::Window, window);
    result.setColor(QPalette::WindowText, text);
    result.setColor(QPalette::Base, base);
    // A factor of 105 divides the brightness by 1.05, so white becomes a grey of about 243.
    result.setColor(QPalette::AlternateBase, base.darker(105));
    result.setColor(QPalette::Text, text);
    result.setColor(QPalette::Button, button);
    result.setColor(QPalette::ButtonText, text);
    result.setColor(QPalette::Highlight, highlight);
    result.setColor(QPalette::HighlightedText, Qt::white);
    result.setColor(QPalette::Link, link);
    result.setColor(QPalette::PlaceholderText, placeholder);
    result.setColor(QPalette::ToolTipBase, base);
    result.setColor(QPalette::ToolTipText, text);
    // Must follow the calls above, which write the Disabled group too and would undo the fainter
    // text.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        result.setColor(QPalette::Disabled, role, scaledAlpha(text, 0.35));
    return result;
}

} // namespace

QColor SystemColors::labelColor()
{
    // Reads the Active group by name, so the colour does not depend on whether a window is active.
    return palette().color(QPalette::Active, QPalette::WindowText);
}

QColor SystemColors::controlTextColor()
{
    return palette().color(QPalette::Active, QPalette::ButtonText);
}

QColor SystemColors::disabledControlTextColor()
{
    return palette().color(QPalette::Disabled, QPalette::ButtonText);
}

QColor SystemColors::secondaryLabelColor()
{
    return scaledAlpha(labelColor(), kSecondaryAlpha);
}

QColor SystemColors::highlightColor()
{
    return palette().color(QPalette::Active, QPalette::Highlight);
}

QColor SystemColors::systemGrayColor()
{
    // The same in light and dark palettes, as it does not come from the palette.
    return QColor::fromRgbF(0.56f, 0.56f, 0.58f);
}

QColor SystemColors::systemBlueColor()
{
    // Follows the link colour: (0, 90, 190) in the light palette and (100, 175, 255) in the dark
    // one.
    return palette().color(QPalette::Active, QPalette::Link);
}

QColor SystemColors::controlColor()
{
    return palette().color(QPalette::Active, QPalette::Button);
}

QColor SystemColors::controlBackgroundColor()
{
    return palette().color(QPalette::Active, QPalette::Base);
}

QColor SystemColors::separatorColor()
{
    // A quarter of the label colour's own alpha, so separators turn light or dark together with
    // the text.
    return scaledAlpha(labelColor(), 0.25);
}

QColor SystemColors::windowBackgroundColor()
{
    return palette().color(QPalette::Active, QPalette::Window);
}

QColor SystemColors::withAlphaComponent(QColor color, qreal alpha)
{
    // Replaces the alpha, where scaledAlpha() multiplies it.
    color.setAlphaF(float(alpha));
    return color;
}

bool SystemColors::isDark(const QPalette &palette)
{
    // Compares the ground with its text instead of using a fixed threshold: 44 under 235 is dark,
    // 236 under 28 is not. Equal lightness counts as light.
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

QPalette SystemColors::lightPalette()
{
    return makePalette(QColor(236, 236, 236), QColor(28, 28, 30), Qt::white, QColor(250, 250, 250),
                       QColor(0, 99, 225), QColor(0, 90, 190), QColor(105, 105, 110));
}

QPalette SystemColors::darkPalette()
{
    return makePalette(QColor(44, 44, 46), QColor(235, 235, 240), QColor(30, 30, 32), QColor(72, 72, 76),
                       QColor(10, 112, 232), QColor(100, 175, 255), QColor(150, 150, 156));
}

} // namespace platform
