#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The floating panel that shows the size of the shape being drawn, beside
// the pointer. Points and rectangles are in the global y-up screen
// coordinates.
class KLCoordinatePanelInterface
{
public:
    virtual ~KLCoordinatePanelInterface() = default;

    // Shows "W:… H:…" of the size with the panel's bottom-left corner at the
    // point, in front, without taking the keyboard.
    virtual void displayCoordinatePanelAtPoint(const QPointF &origin, const QSizeF &coordinate) = 0;
    virtual void closeCoordinatePanel() = 0;
    virtual QRectF frame() const = 0;
    // The frame of the display under a point, which the panel keeps within.
    virtual QRectF displayRectForScreenPoint(const QPointF &point) const = 0;
};
