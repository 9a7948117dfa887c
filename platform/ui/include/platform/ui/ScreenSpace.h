#pragma once

#include <QPointF>
#include <QRectF>

namespace platform {

// The global screen coordinates of the interface: points with the origin at
// the bottom-left corner of the primary screen and y growing upwards, across
// all screens. Qt's global coordinates have their origin at the top-left and
// y growing downwards; both count device-independent points, so a screen
// with another scale factor keeps its place and size in either.
class ScreenSpace
{
public:
    ScreenSpace() = delete;

    static QPointF pointFromQt(const QPointF &qtGlobal);
    static QPointF pointToQt(const QPointF &point);
    static QRectF rectFromQt(const QRectF &qtGlobal);
    static QRectF rectToQt(const QRectF &rect);
};

} // namespace platform
