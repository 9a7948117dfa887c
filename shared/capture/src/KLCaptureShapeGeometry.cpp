/*
 * Rounds an area's edges to whole points and places a button's centre by its corner, keeping no
 * state.
 */
#include "shared/capture/KLCaptureShapeGeometry.h"

#include <cmath>

namespace KLCaptureShapeGeometry {

QRectF captureRect(const QRectF &bounds, qint64 shapeType)
{
    // Edges 10.3 and 20.6 become 10 and 21 for a rectangle, 11 and 20 for other shapes.
    const bool outward = shapeType == kRectangle;
    const qreal left = outward ? std::floor(bounds.left()) : std::ceil(bounds.left());
    const qreal top = outward ? std::floor(bounds.top()) : std::ceil(bounds.top());
    const qreal right = outward ? std::ceil(bounds.right()) : std::floor(bounds.right());
    const qreal bottom = outward ? std::ceil(bounds.bottom()) : std::floor(bounds.bottom());
    // Inward rounding can cross the edges: 10.2 and 10.8 give 11 and 10, returned as an empty
    // rectangle.
    if (right <= left || bottom <= top)
        return QRectF(left, top, 0, 0);
    return QRectF(left, top, right - left, bottom - top);
}

QPointF closeButtonPoint(const QRectF &bounds, qreal buttonWidth, bool drawOutside, bool flipped)
{
    const qreal inset = drawOutside ? 0.0 : buttonWidth / 2;
    if (flipped)
        return { bounds.left() + inset, bounds.top() + inset };
    return { bounds.left() + inset, bounds.bottom() - inset };
}

} // namespace KLCaptureShapeGeometry
