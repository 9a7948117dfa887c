#pragma once

#include <QPointF>
#include <QRectF>
#include <algorithm>

namespace platform::detail {

// The rect between the images of two opposite corners: the coordinate
// systems of the interface differ by translations and flips only, so a
// rect's image is the rect of its corners' images, with its origin at the
// smaller coordinates.
template<typename PointMap>
QRectF mapRect(const QRectF &rect, PointMap map)
{
    const QPointF a = map(rect.topLeft());
    const QPointF b = map(rect.bottomRight());
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace platform::detail
