/*
 * Computes 2D affine maps for row vectors: builds them, combines them, inverts them and applies
 * them to points, sizes and rectangles. Composition goes through concat(), whose first argument
 * acts on a point first. translate(), scale() and the rotations prepend, so the step added last is
 * the first to reach a point. appendTransform() instead puts its argument after what is already
 * there.
 */
#include "platform/graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

AffineTransform::AffineTransform(qreal m11, qreal m12, qreal m21, qreal m22, qreal tX, qreal tY)
    : mM11(m11), mM12(m12), mM21(m21), mM22(m22), mTX(tX), mTY(tY)
{
}

AffineTransform AffineTransform::translation(qreal dx, qreal dy)
{
    return { 1.0, 0.0, 0.0, 1.0, dx, dy };
}

AffineTransform AffineTransform::scaling(qreal sx, qreal sy)
{
    return { sx, 0.0, 0.0, sy, 0.0, 0.0 };
}

// A positive angle turns the x axis towards the y axis: a quarter turn takes (1, 0) to (0, 1), up
// to rounding.
AffineTransform AffineTransform::rotation(qreal radians)
{
    const qreal c = std::cos(radians);
    const qreal s = std::sin(radians);
    return { c, s, -s, c, 0.0, 0.0 };
}

AffineTransform AffineTransform::concat(const AffineTransform &t1, const AffineTransform &t2)
{
    // Row-vector form: p' = p · t1 · t2.
    return { t1.mM11 * t2.mM11 + t1.mM12 * t2.mM21, t1.mM11 * t2.mM12 + t1.mM12 * t2.mM22,
             t1.mM21 * t2.mM11 + t1.mM22 * t2.mM21, t1.mM21 * t2.mM12 + t1.mM22 * t2.mM22,
             t1.mTX * t2.mM11 + t1.mTY * t2.mM21 + t2.mTX, t1.mTX * t2.mM12 + t1.mTY * t2.mM22 + t2.mTY };
}

// Only the affine part is taken; the projective terms of a perspective transform are dropped.
AffineTransform AffineTransform::fromQTransform(const QTransform &transform)
{
    return { transform.m11(), transform.m12(), transform.m21(), transform.m22(), transform.dx(), transform.dy() };
}

void AffineTransform::translate(qreal dx, qreal dy)
{
    prependTransform(translation(dx, dy));
}

// Starting from the identity, translate(10, 0) and then scale(2, 2) takes x = 3 to 6 and then to
// 16, so the earlier offset is not scaled.
void AffineTransform::scale(qreal sx, qreal sy)
{
    prependTransform(scaling(sx, sy));
}

void AffineTransform::rotateByRadians(qreal radians)
{
    prependTransform(rotation(radians));
}

void AffineTransform::rotateByDegrees(qreal degrees)
{
    rotateByRadians(degrees * M_PI / 180.0);
}

void AffineTransform::appendTransform(const AffineTransform &other)
{
    *this = concat(*this, other);
}

void AffineTransform::prependTransform(const AffineTransform &other)
{
    *this = concat(other, *this);
}

// On failure the transform keeps its old values, since nothing is assigned until the checks have
// passed. Scaling by 2 with offset (10, 0) has determinant 4 and inverts to scaling by 0.5 with
// offset (-5, 0).
bool AffineTransform::invert()
{
    const qreal det = determinant();
    if (det == 0.0 || !std::isfinite(det))
        return false;
    const qreal m11 = mM22 / det;
    const qreal m12 = -mM12 / det;
    const qreal m21 = -mM21 / det;
    const qreal m22 = mM11 / det;
    const qreal tX = -(mTX * m11 + mTY * m21);
    const qreal tY = -(mTX * m12 + mTY * m22);
    // Also catches a determinant so small that a division above overflowed: infinity times even a
    // zero offset is NaN, which ends up in tX or tY.
    if (!std::isfinite(tX) || !std::isfinite(tY))
        return false;
    *this = { m11, m12, m21, m22, tX, tY };
    return true;
}

// When there is no inverse the result is an unchanged copy, so only the flag tells the two cases
// apart; it may be null.
AffineTransform AffineTransform::inverted(bool *invertible) const
{
    AffineTransform result = *this;
    const bool ok = result.invert();
    if (invertible)
        *invertible = ok;
    return result;
}

QPointF AffineTransform::transformPoint(const QPointF &point) const
{
    return { mM11 * point.x() + mM21 * point.y() + mTX, mM12 * point.x() + mM22 * point.y() + mTY };
}

// The offset is left out, and a flip or rotation can make a component negative: a quarter turn
// takes 4 × 2 to -2 × 4.
QSizeF AffineTransform::transformSize(const QSizeF &size) const
{
    return { mM11 * size.width() + mM21 * size.height(), mM12 * size.width() + mM22 * size.height() };
}

// The upright bounding box of the four mapped corners, with width and height never negative for
// finite values. A quarter turn takes (0, 0, 4, 2) to (-2, 0, 2, 4).
QRectF AffineTransform::mapRect(const QRectF &rect) const
{
    const QPointF corners[] = {
        transformPoint({ rect.x(), rect.y() }),
        transformPoint({ rect.x() + rect.width(), rect.y() }),
        transformPoint({ rect.x(), rect.y() + rect.height() }),
        transformPoint({ rect.x() + rect.width(), rect.y() + rect.height() }),
    };
    qreal left = corners[0].x(), right = left, bottom = corners[0].y(), top = bottom;
    for (const QPointF &c : corners) {
        left = std::min(left, c.x());
        right = std::max(right, c.x());
        bottom = std::min(bottom, c.y());
        top = std::max(top, c.y());
    }
    return { left, bottom, right - left, top - bottom };
}

bool AffineTransform::isIdentity() const
{
    return *this == AffineTransform();
}

QTransform AffineTransform::toQTransform() const
{
    return { mM11, mM12, mM21, mM22, mTX, mTY };
}

} // namespace platform
