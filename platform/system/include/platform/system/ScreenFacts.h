#pragma once

#include <QSizeF>
#include <optional>

namespace platform {

// Facts about the main (primary) screen, read from Qt's screens when asked.
// Without a GUI application or a screen the facts are absent and the
// predicates false.
class ScreenFacts
{
public:
    // Device pixels per point of the main screen.
    static std::optional<double> mainScreenScale();
    // The main screen's size in points.
    static std::optional<QSizeF> mainScreenSize();

    static bool isMainScreenRetina();
    static bool isMainScreen4K();

    // Two or more device pixels per point.
    static bool isRetina(double scale);
    // More than 3840 × 2160 device pixels, in width and in height.
    static bool is4K(QSizeF points, double scale);
};

} // namespace platform
