/*
 * Holds the arithmetic of the crop rectangle: fitting typed sizes, placing a size on the canvas,
 * locking the ratio, resetting and testing a move. The functions keep no state and work on their
 * arguments; the caller applies the results to the crop object.
 */
#include "app/videoeditor/KLVideoCropGeometry.h"

#include "shared/utilities/KLUtilities.h"

#include <cmath>

namespace KLVideoCropGeometry {

namespace {

// One side typed: below 2 is 1 × 1; beyond the dimension's side, that side.
TypedSize typedSide(double typed, double other, bool maintainAspectRatio, double side, double otherSide, bool width)
{
    const auto whole = qint64(typed);
    if (whole < 2)
        return { QSizeF(1, 1), width ? 1.0 : other, width ? other : 1.0 };
    // In a 1920 × 1080 movie with the lock on, a typed width of 3000 becomes 1920 × 1080. A width
    // of 1001 gives a height of 563.0625 for the crop and 563 for the field.
    const double value = whole > side ? side : typed;
    const double follows = maintainAspectRatio ? value * otherSide / side : other;
    if (width)
        return { QSizeF(value, follows), value, maintainAspectRatio ? std::round(follows) : other };
    return { QSizeF(follows, value), maintainAspectRatio ? std::round(follows) : other, value };
}

} // namespace

TypedSize fitCropRect(Field edited, double widthField, double heightField, bool maintainAspectRatio, const QSizeF &dimension)
{
    // With no movie size there is nothing to fit to, and typedSide would divide by a side of zero.
    if (dimension.isEmpty())
        return { QSizeF(widthField, heightField), widthField, heightField };
    switch (edited) {
    case Field::Width:
        return typedSide(widthField, heightField, maintainAspectRatio, dimension.width(), dimension.height(), true);
    case Field::Height:
        return typedSide(heightField, widthField, maintainAspectRatio, dimension.height(), dimension.width(), false);
    case Field::Other: break;
    }
    return { QSizeF(widthField, heightField), widthField, heightField };
}

QRectF placeSize(const QRectF &current, const QSizeF &size, const QRectF &canvas)
{
    // Keeps the current centre; a rectangle that lies within the canvas is returned like this.
    QRectF rect(current.center() - QPointF(size.width() / 2, size.height() / 2), size);
    if (rect.width() > canvas.width() || rect.height() > canvas.height())
        rect = AspectFitRect(canvas, rect);
    // Its far edges (the greatest x and y) go onto the canvas's.
    if (!canvas.contains(rect))
        rect.moveBottomRight(canvas.bottomRight());
    return rect;
}

QSizeF lockedSize(const QSizeF &current, const QSizeF &dimension)
{
    if (dimension.height() <= 0)
        return current;
    // The height stays and the width follows: 540 high in a 1920 × 1080 movie becomes 960 wide.
    return { current.height() * dimension.width() / dimension.height(), current.height() };
}

QRectF resetRect(const QSizeF &dimension)
{
    // Nine tenths of each side, centred: 1920 × 1080 gives 1728 × 972 at 96, 54.
    const QSizeF size = dimension * 0.9;
    return { QPointF(dimension.width() / 2 - size.width() / 2, dimension.height() / 2 - size.height() / 2), size };
}

bool allowsMove(const QRectF &moved, const QRectF &canvas)
{
    // A null canvas sets no limit, so any move is allowed.
    return canvas.isNull() || canvas.contains(moved);
}

} // namespace KLVideoCropGeometry
