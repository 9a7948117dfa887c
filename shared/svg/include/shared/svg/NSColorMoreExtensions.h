#pragma once

#include <QColor>
#include <QStringView>

#include <optional>

// The colour forms that artwork writes. No colour (std::nullopt) means no
// fill or no stroke.
class NSColorMoreExtensions
{
public:
    NSColorMoreExtensions() = delete;

    // "rgb(r, g, b[, a])" with integers from 0 to 255 (alpha 255 when not
    // given); "url(…)" gives no colour; anything else is read by
    // colorWithHTMLString. Words are matched without regard to case.
    // Throws SVGError ("Unable to parse color.") for an rgb form that is not
    // one to four integers separated by "," and closed by ")".
    static std::optional<QColor> colorWithSVGString(QStringView text);

    // After trimming: "none" (no colour), the names "black", "blue" and
    // "red" (case-sensitive), "#rrggbb" and "#rgb" (each digit doubled);
    // anything else gives no colour.
    static std::optional<QColor> colorWithHTMLString(QStringView text);
};
