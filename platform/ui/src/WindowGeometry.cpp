/*
 * Converts points and rectangles between widgets, their windows and the screen, where window
 * coordinates have their origin at the bottom left and y upwards, unlike Qt's. The screen
 * conversions chain the widget ones with Qt's global mapping and ScreenSpace. The window's height
 * is read on each call, so a converted point holds only until the window is resized.
 */
#include "platform/ui/WindowGeometry.h"

#include "RectMapping.h"
#include "platform/ui/ScreenSpace.h"

#include <QWidget>
#include <QWindow>

namespace platform {

QPointF WindowGeometry::windowPointFromWidget(const QWidget &widget, const QPointF &qtPoint)
{
    const QWidget *window = widget.window();
    const QPointF inWindow = widget.mapTo(window, qtPoint);
    // In a window 600 high, a Qt y of 100 becomes 500; the same subtraction in
    // widgetPointFromWindow() turns 500 back into 100.
    return { inWindow.x(), window->height() - inWindow.y() };
}

QPointF WindowGeometry::widgetPointFromWindow(const QWidget &widget, const QPointF &windowPoint)
{
    const QWidget *window = widget.window();
    return widget.mapFrom(window, QPointF(windowPoint.x(), window->height() - windowPoint.y()));
}

QPointF WindowGeometry::convertPointToScreen(const QWidget &window, const QPointF &point)
{
    const QWidget *top = window.window();
    // For the top-level widget itself mapFrom() changes nothing, so this step is the flip alone.
    return ScreenSpace::pointFromQt(top->mapToGlobal(widgetPointFromWindow(*top, point)));
}

QPointF WindowGeometry::convertPointFromScreen(const QWidget &window, const QPointF &point)
{
    const QWidget *top = window.window();
    return windowPointFromWidget(*top, top->mapFromGlobal(ScreenSpace::pointToQt(point)));
}

QRectF WindowGeometry::convertRectToScreen(const QWidget &window, const QRectF &rect)
{
    return detail::mapRect(rect, [&](const QPointF &p) { return convertPointToScreen(window, p); });
}

QRectF WindowGeometry::convertRectFromScreen(const QWidget &window, const QRectF &rect)
{
    return detail::mapRect(rect, [&](const QPointF &p) { return convertPointFromScreen(window, p); });
}

qreal WindowGeometry::backingScaleFactor(const QWidget &widget)
{
    const QWidget *window = widget.window();
    // A window has no handle until its native window is created; until then the factor is 1.
    return window->windowHandle() ? window->devicePixelRatioF() : 1.0;
}

} // namespace platform
