/*
 * Converts points between screen and window coordinates by passing them as zero-sized rectangles
 * through the platform's rectangle conversions and keeping just the resulting origin.
 */
#include "shared/ui/NSWindowUtility.h"

#include "platform/ui/WindowGeometry.h"

QPointF NSWindowUtility::convertPointFromScreen(const QWidget &window, const QPointF &point)
{
    const QRectF rect = platform::WindowGeometry::convertRectFromScreen(window, QRectF(point, QSizeF(0, 0)));
    return { rect.x(), rect.y() };
}

QPointF NSWindowUtility::convertPointToScreen(const QWidget &window, const QPointF &point)
{
    const QRectF rect = platform::WindowGeometry::convertRectToScreen(window, QRectF(point, QSizeF(0, 0)));
    return { rect.x(), rect.y() };
}
