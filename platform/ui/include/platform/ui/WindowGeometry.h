#pragma once

#include <QPointF>
#include <QRectF>

class QWidget;

namespace platform {

// Window coordinates and their conversions. A window is a top-level widget;
// its coordinates are points from the bottom-left corner of its content,
// y growing upwards. Screen coordinates are those of ScreenSpace. A widget
// given for a window stands for the window it is in.
class WindowGeometry
{
public:
    WindowGeometry() = delete;

    // Between a widget's own Qt coordinates and its window's coordinates.
    static QPointF windowPointFromWidget(const QWidget &widget, const QPointF &qtPoint);
    static QPointF widgetPointFromWindow(const QWidget &widget, const QPointF &windowPoint);

    static QPointF convertPointToScreen(const QWidget &window, const QPointF &point);
    static QPointF convertPointFromScreen(const QWidget &window, const QPointF &point);
    static QRectF convertRectToScreen(const QWidget &window, const QRectF &rect);
    static QRectF convertRectFromScreen(const QWidget &window, const QRectF &rect);

    // Device pixels per point of the screen the window is on; 1 for a
    // widget whose window has not been created on a screen yet.
    static qreal backingScaleFactor(const QWidget &widget);
};

} // namespace platform
