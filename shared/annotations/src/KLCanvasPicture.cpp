/*
 * Gives an image's canvas rectangle from its offset and size, and mirrors rectangles vertically
 * within that span.
 */
#include "shared/annotations/KLCanvasPicture.h"

namespace KLCanvasPicture {

QRectF extent(const QImage &picture)
{
    return { QPointF(picture.offset()), QSizeF(picture.size()) };
}

QRectF flipped(const QRectF &rect, const QImage &picture)
{
    // With offset y 10 and height 100, a rect at y 20, 30 high, lands at 70.
    return { rect.x(), 2.0 * picture.offset().y() + picture.height() - (rect.y() + rect.height()), rect.width(),
             rect.height() };
}

} // namespace KLCanvasPicture
