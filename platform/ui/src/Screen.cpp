/*
 * Describes the displays as thin wrappers around QScreen, with frames converted by ScreenSpace to
 * coordinates whose y grows upward. Without a QScreen the name and frames are empty and the scale
 * is 1.
 */
#include "platform/ui/Screen.h"

#include "platform/graphics/Geometry.h"
#include "platform/ui/ScreenSpace.h"

#include <QApplication>
#include <QWidget>

namespace platform {

QList<Screen> Screen::screens()
{
    QList<Screen> all;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        all.append(Screen(primary));
    // The primary screen is already first in the list, so it is skipped here.
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            all.append(Screen(screen));
    return all;
}

Screen Screen::mainScreen()
{
    // The screen of the active window, which need not be the primary one.
    if (const QWidget *active = QApplication::activeWindow())
        return Screen(active->screen());
    return Screen(QGuiApplication::primaryScreen());
}

std::optional<Screen> Screen::screenAtPoint(const QPointF &point)
{
    // Where screens overlap, as when mirrored, the first match wins, so the primary is preferred.
    for (const Screen &screen : screens())
        if (geom::containsPoint(screen.frame(), point))
            return screen;
    return std::nullopt;
}

QString Screen::name() const
{
    return mScreen ? mScreen->name() : QString();
}

QRectF Screen::frame() const
{
    return mScreen ? ScreenSpace::rectFromQt(mScreen->geometry()) : QRectF();
}

QRectF Screen::visibleFrame() const
{
    return mScreen ? ScreenSpace::rectFromQt(mScreen->availableGeometry()) : QRectF();
}

qreal Screen::backingScaleFactor() const
{
    return mScreen ? mScreen->devicePixelRatio() : 1.0;
}

} // namespace platform
