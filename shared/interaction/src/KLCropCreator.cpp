#include "shared/interaction/KLCropCreator.h"

#include "shared/interaction/KLCropEventActionToolManager.h"
#include "shared/interaction/KLKeyCode.h"

#include "shared/annotations/KLDrawableObject.h"

#include "platform/graphics/Geometry.h"
#include "platform/input/Event.h"

namespace {
constexpr qreal kSmallestCrop = 2.0;

QRectF outlineBounds(const KLAnnotationObject &shape)
{
    const platform::BezierPath outline = shape ? shape->transformedPath() : platform::BezierPath();
    return outline.isEmpty() ? QRectF() : outline.bounds();
}
} // namespace

std::shared_ptr<KLEventActionToolManager> KLCropCreator::eventActionToolManager() const
{
    return std::make_shared<KLCropEventActionToolManager>();
}

QRectF KLCropCreator::cropRect() const
{
    const QRectF pending = outlineBounds(toolPendingObject());
    if (!pending.isNull())
        return pending;
    const KLAnnotationObjects shapes = toolObjects();
    return shapes.isEmpty() ? platform::geom::zeroRect() : outlineBounds(shapes.first());
}

bool KLCropCreator::shouldEnableCrop() const
{
    const QRectF rect = cropRect();
    return rect.width() >= kSmallestCrop && rect.height() >= kSmallestCrop;
}

void KLCropCreator::keyDown(const platform::Event &event)
{
    const bool applies = event.keyCode() == KLKeyCode::kReturn || event.keyCode() == KLKeyCode::kKeypadEnter;
    if (applies && toolsSessionManager() && toolsSessionManager()->isSelectionMode() && shouldEnableCrop()) {
        applyCrop();
        return;
    }
    KLBaseEventActionToolCreator::keyDown(event);
}
