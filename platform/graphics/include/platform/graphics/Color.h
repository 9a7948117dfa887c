#pragma once

#include <QColor>

#include <optional>

namespace platform {

// A colour as documents, style dictionaries and settings keep it: red, green,
// blue and alpha exactly as they were given, as doubles. A QColor holds 16
// bits per component and clamps them to 0 … 1, so a colour that is stored
// and read back stays a Color, and becomes a QColor only to be drawn.
//
// Components are any finite numbers; values outside 0 … 1 are kept as they
// are (a document may hold them) and clamped only when drawn.
struct Color
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    // The RGB components of a QColor (its 16-bit values over 65535), as a
    // colour panel or a colour constant gives them; nothing for an invalid
    // QColor (a panel that was cancelled).
    static std::optional<Color> fromQColor(const QColor &color);
    // The colour to draw with: each component clamped to 0 … 1 (a number that
    // is not finite counts as 0, or 1 when it is positive infinity).
    QColor toQColor() const;

    bool operator==(const Color &other) const = default;
};

} // namespace platform
