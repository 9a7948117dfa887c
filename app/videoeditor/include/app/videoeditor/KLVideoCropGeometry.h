#pragma once

#include <QRectF>
#include <QSizeF>

// The arithmetic of the video crop tool's rectangle, in movie coordinates
// over the movie's dimension (the canvas it must stay inside).
namespace KLVideoCropGeometry {

enum class Field { Width,
                   Height,
                   Other };

// A typed size: what the fields say after a field ended editing, with the
// aspect lock. A typed value below 2 makes the rectangle 1 × 1; one beyond
// the dimension is cut to it; with the lock the other side follows the
// movie's proportions.
struct TypedSize
{
    QSizeF size;
    // The values the two fields show afterwards.
    double widthField = 0;
    double heightField = 0;
};
TypedSize fitCropRect(Field edited, double widthField, double heightField, bool maintainAspectRatio, const QSizeF &dimension);

// The rectangle of a new size about the old one's centre, kept inside the
// canvas: too large, it becomes the canvas fitted into it; outside, it is
// moved back so that its far edges lie on the canvas's.
QRectF placeSize(const QRectF &current, const QSizeF &size, const QRectF &canvas);

// The size of the aspect lock switched on: the width follows the height.
QSizeF lockedSize(const QSizeF &current, const QSizeF &dimension);

// Reset: nine tenths of the dimension about its centre.
QRectF resetRect(const QSizeF &dimension);

// Whether a move keeps the rectangle inside the canvas (a zero canvas takes anything).
bool allowsMove(const QRectF &moved, const QRectF &canvas);

} // namespace KLVideoCropGeometry
