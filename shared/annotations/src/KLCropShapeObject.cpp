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

void KLCropShapeObject::invalidateCropCanvas()
{
    if (layer())
        layer()->invalidateRect(mCropCanvas);
    if (selectionState() && selectionLayer())
        selectionLayer()->invalidateRect(mCropCanvas);
}

void KLCropShapeObject::updateDirtyRect()
{
    KLShapeObject::updateDirtyRect();
    invalidateCropCanvas();
}

void KLCropShapeObject::updateDirtyRect(const QRectF &rect)
{
    KLShapeObject::updateDirtyRect(rect);
    invalidateCropCanvas();
}
