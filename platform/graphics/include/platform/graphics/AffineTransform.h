#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace platform {

// A two-dimensional affine transform. A point (x, y) maps to
//   (m11·x + m21·y + tX, m12·x + m22·y + tY),
// the same layout as QTransform, so the conversion is exact.
//
// Order of operations: translate(), scale() and rotateBy…() change the
// transform so that the new operation is applied to a point FIRST and the
// existing transform after it (the drawing model's "modify the coordinate
// system" order). For example, translate(c); rotateByRadians(a);
// translate(-c) rotates about c. concat(t1, t2) and t1.appendTransform(t2)
// apply t1 first and then t2; prependTransform(t2) applies t2 first.
//
// Angles are radians unless named otherwise; positive angles turn
// counter-clockwise in the model's y-up coordinates.
class AffineTransform
{
public:
    // The identity.
    AffineTransform() = default;
    AffineTransform(qreal m11, qreal m12, qreal m21, qreal m22, qreal tX, qreal tY);

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(qreal dx, qreal dy);
    static AffineTransform scaling(qreal sx, qreal sy);
    static AffineTransform rotation(qreal radians);
    // t1 first, then t2.
    static AffineTransform concat(const AffineTransform &t1, const AffineTransform &t2);
    static AffineTransform fromQTransform(const QTransform &transform);

    qreal m11() const { return mM11; }
    qreal m12() const { return mM12; }
    qreal m21() const { return mM21; }
    qreal m22() const { return mM22; }
    qreal tX() const { return mTX; }
    qreal tY() const { return mTY; }

    void translate(qreal dx, qreal dy);
    void scale(qreal sx, qreal sy);
    void scale(qreal factor) { scale(factor, factor); }
    void rotateByRadians(qreal radians);
    void rotateByDegrees(qreal degrees);
    // This transform first, then `other`.
    void appendTransform(const AffineTransform &other);
    // `other` first, then this transform.
    void prependTransform(const AffineTransform &other);

    // Replaces the transform by its inverse and answers true; a transform that
    // cannot be inverted (zero determinant or non-finite) is left unchanged and
    // false is answered.
    bool invert();
    // The inverse, or this transform unchanged when it has none; `invertible`
    // (when given) tells which.
    AffineTransform inverted(bool *invertible = nullptr) const;
    qreal determinant() const { return mM11 * mM22 - mM12 * mM21; }

    QPointF transformPoint(const QPointF &point) const;
    // Sizes are vectors: the translation does not apply. The result may be
    // negative (a flip or a rotation past 90 degrees).
    QSizeF transformSize(const QSizeF &size) const;
    // The bounding box of the four transformed corners.
    QRectF mapRect(const QRectF &rect) const;

    bool isIdentity() const;
    bool operator==(const AffineTransform &other) const = default;

    QTransform toQTransform() const;

private:
    qreal mM11 = 1.0;
    qreal mM12 = 0.0;
    qreal mM21 = 0.0;
    qreal mM22 = 1.0;
    qreal mTX = 0.0;
    qreal mTY = 0.0;
};

} // namespace platform
