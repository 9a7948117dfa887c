/*
 * Rebuilds a shape's outline for its current size through a replaceable provider function, then
 * stores it in unit space.
 */
#include "shared/annotations/KLReshapableShape.h"

#include "shared/geometry/BezierPathShapes.h"

#include "platform/foundation/ClassRegistry.h"

#include <cmath>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLReshapableShape, "KLReshapableShape");

KLReshapableShape::KLReshapableShape() : mShapeProvider(&geometry::bezierPathWithRoundedRectInRect) {}

QString KLReshapableShape::className() const
{
    return QStringLiteral("KLReshapableShape");
}

void KLReshapableShape::reshapePath()
{
    // A zero extent could not be inverted below; the old path then stays.
    const QSizeF extent = size();
    if (!mShapeProvider || extent.width() == 0.0 || extent.height() == 0.0)
        return;
    // The provider sees a positive rectangle, while the placement keeps the signs. With width -100
    // at x = 200, the provider's x = 250 is stored as -0.5, and placing it again gives 250, so a
    // flipped shape is not mirrored.
    const QSizeF whole(std::abs(extent.width()), std::abs(extent.height()));
    const QRectF rect(location() - QPointF(whole.width() / 2.0, whole.height() / 2.0), whole);
    platform::BezierPath path = mShapeProvider(rect);
    if (path.isEmpty())
        return;
    // Back into the unit space the shape's transform scales and moves.
    platform::AffineTransform placement;
    placement.translate(location().x(), location().y());
    placement.scale(extent.width(), extent.height());
    path.transformUsingAffineTransform(placement.inverted());
    setPath(path);
}
