#pragma once

#include "shared/annotations/KLShapeText.h"

#include <array>

// A shape text drawn as a white outline without its text, with a handle on
// the middle of each side of its bounds.
class KLCutShapeObject : public KLShapeText
{
public:
    QString className() const override;
    QRectF boundaryRect() const { return mBoundaryRect; }
    void setBoundaryRect(const QRectF &rect) { mBoundaryRect = rect; }

    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    // 0 outside the bounds, 2 on a side handle, 4 elsewhere inside.
    qint64 hitTest(const QPointF &point) const override;

private:
    // The middles of the left and right sides of the bounds.
    std::array<QPointF, 2> sideMiddles() const;

    QRectF mBoundaryRect;
};
