#pragma once

#include <QPointF>
#include <QRectF>

namespace platform::detail {

// Whether the pointer at `point` is in `rect`. Pointer locations name the
// pixel below and right of them, so in unflipped coordinates the top edge
// belongs to the rect and the bottom edge does not.
inline bool mouseInRect(const QPointF &point, const QRectF &rect, bool flipped)
{
    const bool inX = point.x() >= rect.x() && point.x() < rect.x() + rect.width();
    if (flipped)
        return inX && point.y() >= rect.y() && point.y() < rect.y() + rect.height();
    return inX && point.y() > rect.y() && point.y() <= rect.y() + rect.height();
}

} // namespace platform::detail
