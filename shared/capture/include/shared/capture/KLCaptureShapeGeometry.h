#pragma once

#include <QPointF>
#include <QRectF>

// The geometry of capture areas, without any window system: which pixels an
// area of a shape type captures, and where a capture shape's close button
// sits.
namespace KLCaptureShapeGeometry {

// The area shape types of the capture sessions.
inline constexpr qint64 kRectangle = 0;
inline constexpr qint64 kCircle = 2;
inline constexpr qint64 kFreehand = 5;

// The whole-point rectangle an area with these bounds captures: a rectangle
// takes every point it touches (its edges moved outward), any other shape
// only the points wholly inside its bounds (its edges moved inward), so that
// no partly covered pixel shows outside a round or free outline.
QRectF captureRect(const QRectF &bounds, qint64 shapeType);

// The centre of a close button of that width on a shape with these bounds:
// the top-left corner (min x, max y; min y when the coordinates grow
// downward), or, drawn inside, half the button in from both edges.
QPointF closeButtonPoint(const QRectF &bounds, qreal buttonWidth, bool drawOutside, bool flipped);

} // namespace KLCaptureShapeGeometry
