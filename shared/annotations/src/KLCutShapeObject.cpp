/*
 * Draws a white outline and, when selected, a cyan square at the middle of the left and right
 * sides. sideMiddles supplies these points to both drawing and hit testing, so the two stay
 * aligned.
 */
#include "shared/annotations/KLCutShapeObject.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLCutShapeObject, "KLCutShapeObject");

namespace geom = platform::geom;

QString KLCutShapeObject::className() const
{
    return QStringLiteral("KLCutShapeObject");
}

std::array<QPointF, 2> KLCutShapeObject::sideMiddles() const
{
    const QRectF box = bounds();
    return { QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()) };
}

void KLCutShapeObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // Saving and restoring keeps the stroke colour from leaking into later drawing.
    context->saveGraphicsState();
    context->setStrokeColor(1.0, 1.0, 1.0);
    context->strokePath(transformedPath());
    context->restoreGraphicsState();
}

void KLCutShapeObject::drawSelectedState()
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    context->setStrokeColor(0.0, 1.0, 1.0);
    for (const QPointF &middle : sideMiddles())
        context->strokeRect(QRectF(middle - QPointF(4, 4), QSizeF(8, 8)));
    context->restoreGraphicsState();
}

qint64 KLCutShapeObject::hitTest(const QPointF &point) const
{
    // Comes first, so a point outside the bounds misses even where a knob's area reaches beyond
    // them.
    if (!geom::containsPoint(bounds(), point))
        return kHitNone;
    for (const QPointF &middle : sideMiddles()) {
        // Twice as wide as the drawn square: around x 100 it takes 92 to 108, not 96 to 104.
        if (geom::containsPoint(QRectF(middle - QPointF(8, 4), QSizeF(16, 8)), point))
            return kHitResizeKnob;
    }
    return kHitBody;
}
