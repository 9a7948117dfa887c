#pragma once

#include <QPointF>

class QWidget;

// Points between a window's coordinates and the screen's (ScreenSpace), as the
// origins of zero-size rects converted.
class NSWindowUtility
{
public:
    NSWindowUtility() = delete;

    static QPointF convertPointFromScreen(const QWidget &window, const QPointF &point);
    static QPointF convertPointToScreen(const QWidget &window, const QPointF &point);
};
