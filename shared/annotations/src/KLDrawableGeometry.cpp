/*
 * Stores location, size and angle and builds from them the transform that places a unit shape on
 * the canvas.
 */
#include "shared/annotations/KLDrawableGeometry.h"

#include <cmath>
#include <numbers>

KLDrawableGeometry::~KLDrawableGeometry() = default;

const KLDrawableGeometry::Turn &KLDrawableGeometry::turn() const
{
    const qreal degrees = angle();
    // Sine and cosine are cached with their angle and computed again only when it differs.
    if (degrees != mTurn.degrees) {
        const qreal radians = degrees * std::numbers::pi / 180.0;
        mTurn = { degrees, std::cos(radians), std::sin(radians) };
    }
    return mTurn;
}

// Scaled by (w, h), turned, moved to the centre, in one step.
platform::AffineTransform KLDrawableGeometry::transform() const
{
    const Turn &t = turn();
    const QPointF l = location();
    const QSizeF s = size();
    return { t.cos * s.width(), t.sin * s.width(), -t.sin * s.height(), t.cos * s.height(), l.x(), l.y() };
}

// Like transform(), but a negative size no longer mirrors the shape: width -40 scales by 40.
platform::AffineTransform KLDrawableGeometry::absTransform() const
{
    const Turn &t = turn();
    const QPointF l = location();
    const qreal w = std::abs(size().width());
    const qreal h = std::abs(size().height());
    return { t.cos * w, t.sin * w, -t.sin * h, t.cos * h, l.x(), l.y() };
}

void KLDrawableGeometry::storeGeometry(const QPointF &location, const QSizeF &size, qreal angle)
{
    // Fields are written directly, with no notification or undo here.
    mLocation = location;
    mSize = size;
    mRotationAngle = angle;
}
