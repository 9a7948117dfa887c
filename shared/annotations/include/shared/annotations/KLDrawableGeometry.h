#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where an annotation lies: its centre (location()), its signed size and its
// angle in degrees, and the transform that places the unit square centred on
// the origin there: translate to the location, rotate by the angle, scale by
// the size. A negative width or height mirrors the object along that axis.
// The values are stored as given; the annotation's setters add undo and
// invalidation around them.
class KLDrawableGeometry
{
public:
    virtual ~KLDrawableGeometry();

    // (−0.5, −0.5, 1, 1).
    static QRectF unitRectAtOrigin() { return { -0.5, -0.5, 1.0, 1.0 }; }
    virtual QPointF location() const { return mLocation; }
    virtual QSizeF size() const { return mSize; }
    virtual qreal angle() const { return mRotationAngle; }
    virtual platform::AffineTransform transform() const;
    // The transform with the absolute width and height (no mirroring).
    platform::AffineTransform absTransform() const;
    // May correct the rectangle a resize produced; as it is here.
    virtual QRectF fitBounds(const QRectF &rect) const { return rect; }

protected:
    // The cosine and sine of the angle, worked out once for each angle.
    struct Turn
    {
        qreal degrees = 0.0;
        qreal cos = 1.0;
        qreal sin = 0.0;
    };
    const Turn &turn() const;

    // Stores the values directly: no undo, no invalidation.
    void storeGeometry(const QPointF &location, const QSizeF &size, qreal angle);
    void storeLocation(const QPointF &location) { mLocation = location; }
    void storeSize(const QSizeF &size) { mSize = size; }
    void storeAngle(qreal angle) { mRotationAngle = angle; }
    // The stored values, whatever the overrides of the getters answer.
    QPointF storedLocation() const { return mLocation; }
    QSizeF storedSize() const { return mSize; }
    qreal storedAngle() const { return mRotationAngle; }

private:
    qreal mRotationAngle = 0.0;
    QPointF mLocation;
    QSizeF mSize { 0, 0 };
    mutable Turn mTurn;
};
