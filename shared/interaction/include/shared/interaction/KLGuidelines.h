#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace platform {
class GraphicsContext;
}

// One smart guide drawn while a selection is moved, resized or drawn: a
// vertical or horizontal line through an edge or the centre of an
// annotation or of the canvas.
//
// Line types, one bit each: 1 vertical through the horizontal centres, 2 at
// the left edges, 4 at the right edges; 8 horizontal through the vertical
// centres, 16 at the maximum-y edges, 32 at the minimum-y edges; 64 vertical
// and 128 horizontal through the canvas centre.
class KLGuidelines
{
public:
    enum LineType : qint32 {
        kCentreX = 1,
        kMinX = 2,
        kMaxX = 4,
        kCentreY = 8,
        kMaxY = 16,
        kMinY = 32,
        kCanvasCentreX = 64,
        kCanvasCentreY = 128,
    };

    QColor lineColor() const { return mLineColor; }
    void setLineColor(const QColor &colour) { mLineColor = colour; }
    qint32 lineType() const { return mLineType; }
    void setLineType(qint32 type) { mLineType = type; }
    // The guide's x (vertical types) or y (horizontal types); the other
    // coordinate is 0.
    QPointF objectPoint() const { return mObjectPoint; }
    void setObjectPoint(const QPointF &point) { mObjectPoint = point; }
    QSizeF objectSize() const { return mObjectSize; }
    void setObjectSize(const QSizeF &size) { mObjectSize = size; }
    // The rectangle the guide belongs to: an annotation's bounds or the
    // canvas.
    QRectF objectBounds() const { return mObjectBounds; }
    void setObjectBounds(const QRectF &bounds) { mObjectBounds = bounds; }
    qreal lineWidth() const { return mLineWidth; }
    void setLineWidth(qreal width) { mLineWidth = width; }

    // Draws the guide into the current graphics context, whose coordinates
    // are document coordinates.
    void drawLine() const;
    void strokeLineFrom(const QPointF &from, const QPointF &to, bool vertical) const;

private:
    QColor mLineColor;
    qint32 mLineType = 0;
    QPointF mObjectPoint;
    QSizeF mObjectSize;
    QRectF mObjectBounds;
    qreal mLineWidth = 1.0;
};

// The rectangle aligned to whole device pixels: converted to device space,
// origin and size taken down (roundDown) or up, and converted back.
QRectF alignRectToUserSpace(const platform::GraphicsContext &context, const QRectF &rect, bool roundDown);
