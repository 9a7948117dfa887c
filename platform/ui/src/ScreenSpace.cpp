/*
 * Converts between Qt's global coordinates, where y grows downward, and a space that starts at the
 * primary screen's bottom left corner with y growing upward.
 */
#include "platform/ui/ScreenSpace.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

// The primary screen's left edge and its bottom edge in Qt's coordinates.
QPointF origin()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const QRect geometry = primary->geometry();
    // Not QRect::bottom(), which is one less than y plus height.
    return { qreal(geometry.x()), qreal(geometry.y() + geometry.height()) };
}

} // namespace

QPointF ScreenSpace::pointFromQt(const QPointF &qtGlobal)
{
    const QPointF o = origin();
    // On a primary screen at 0, 0 and 1080 high, Qt's y = 100 becomes 980.
    return { qtGlobal.x() - o.x(), o.y() - qtGlobal.y() };
}

QPointF ScreenSpace::pointToQt(const QPointF &point)
{
    const QPointF o = origin();
    return { point.x() + o.x(), o.y() - point.y() };
}

QRectF ScreenSpace::rectFromQt(const QRectF &qtGlobal)
{
    // The flip makes Qt's lower edge the origin: on that screen y = 100 with height 50 gives 930.
    const QPointF bottomLeft = pointFromQt({ qtGlobal.x(), qtGlobal.y() + qtGlobal.height() });
    return { bottomLeft, qtGlobal.size() };
}

QRectF ScreenSpace::rectToQt(const QRectF &rect)
{
    const QPointF topLeft = pointToQt({ rect.x(), rect.y() + rect.height() });
    return { topLeft, rect.size() };
}

} // namespace platform
