/*
 * Answers questions about the primary screen from its device pixel ratio and its size in points.
 * Each query looks the screen up anew, and with no screen the values are empty and the yes-or-no
 * answers false. The static tests isRetina() and is4K() take plain numbers and need no screen.
 */
#include "platform/system/ScreenFacts.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

QScreen *mainScreen()
{
    // A program without a graphical application (a QCoreApplication) has no screens.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

std::optional<double> ScreenFacts::mainScreenScale()
{
    if (const QScreen *screen = mainScreen())
        return screen->devicePixelRatio();
    return std::nullopt;
}

std::optional<QSizeF> ScreenFacts::mainScreenSize()
{
    if (const QScreen *screen = mainScreen())
        return QSizeF(screen->size());
    return std::nullopt;
}

bool ScreenFacts::isMainScreenRetina()
{
    const std::optional<double> scale = mainScreenScale();
    return scale && isRetina(*scale);
}

bool ScreenFacts::isMainScreen4K()
{
    const std::optional<double> scale = mainScreenScale();
    const std::optional<QSizeF> size = mainScreenSize();
    return scale && size && is4K(*size, *scale);
}

bool ScreenFacts::isRetina(double scale)
{
    return scale >= 2.0;
}

bool ScreenFacts::is4K(QSizeF points, double scale)
{
    // Points times scale gives pixels: 2560 by 1440 points at scale 2 is 5120 by 2880, above both
    // limits. Both sides must exceed theirs.
    return points.width() * scale > 3840.0 && points.height() * scale > 2160.0;
}

} // namespace platform
