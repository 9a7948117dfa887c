/*
 * A shape for cropping that can be made unselectable and whose changes also refresh the crop
 * canvas.
 */
#include "shared/annotations/KLCropShapeObject.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLCropShapeObject, "KLCropShapeObject");

QString KLCropShapeObject::className() const
{
    return QStringLiteral("KLCropShapeObject");
}

qint64 KLCropShapeObject::hitTest(const QPointF &point) const
{
    return mIsSelectable ? KLShapeObject::hitTest(point) : kHitNone;
}

void KLCropShapeObject::updateDirtyRect()
{
    KLShapeObject::updateDirtyRect();
    // The canvas is refreshed as a whole, here and in the overload that takes a rectangle.
    updateRect(mCropCanvas);
}

void KLCropShapeObject::updateDirtyRect(const QRectF &rect)
{
    KLShapeObject::updateDirtyRect(rect);
    updateRect(mCropCanvas);
}
