/*
 * Keeps a clip's bounds and rotation in step with the shape drawn for it. A change of size, place
 * or angle runs in KLShapeObject first and is then passed on: size and place go through
 * setClipBounds() to the canvas, the angle straight to the clip. Nothing is passed on without a
 * represented clip or while the transformed path is empty.
 */
#include "shared/movie/KLClipBoundsObject.h"

#include "shared/movie/KLMovieCanvas.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/graphics/GraphicsContext.h"

void KLClipBoundsObject::setCurrentClipImage(const QImage &image)
{
    mCurrentClipImage = image;
    updateDirtyRect();
}

QRectF KLClipBoundsObject::clipRect() const
{
    // location() is the centre: at (100, 50) with a size of 40 by 20, the rectangle starts at (80,
    // 40).
    const QSizeF extent = size();
    return { location() - QPointF(extent.width() / 2, extent.height() / 2), extent };
}

bool KLClipBoundsObject::reportsToClip() const
{
    return mRepresentedObject && !transformedPath().isEmpty();
}

void KLClipBoundsObject::setClipBounds()
{
    if (!reportsToClip())
        return;
    if (const std::shared_ptr<KLMovieTimeManager> manager = mRepresentedObject->timeManager())
        manager->canvas().updateFinalBounds(clipRect(), mRepresentedObject);
}

void KLClipBoundsObject::setSize(const QSizeF &size)
{
    KLShapeObject::setSize(size);
    setClipBounds();
}

void KLClipBoundsObject::moveBy(const QPointF &delta)
{
    KLShapeObject::moveBy(delta);
    setClipBounds();
}

void KLClipBoundsObject::moveToLocation(const QPointF &location)
{
    KLShapeObject::moveToLocation(location);
    setClipBounds();
}

void KLClipBoundsObject::rotateByAngle(qreal angle)
{
    KLShapeObject::rotateByAngle(angle);
    // The clip gets the total angle read back from the shape, not the step passed in.
    if (reportsToClip())
        mRepresentedObject->setClipRotationAngle(this->angle());
}

void KLClipBoundsObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (mCurrentClipImage.isNull() || !context)
        return;
    // The image goes to the clip's rectangle, whatever area the caller asked for.
    context->drawImage(mCurrentClipImage, clipRect());
}

void KLClipBoundsObject::drawSelectedState()
{
    drawSelectedStateWithoutControlKnobs();
}

bool KLClipBoundsObject::isSelectable() const
{
    return mRepresentedObject && mRepresentedObject->visible();
}

bool KLClipBoundsObject::supportsKnob(qint64) const
{
    return isSelectable();
}

bool KLClipBoundsObject::isAspectRatioResize() const
{
    return KLUserDefaults::boolForKey(kAspectRatioResizeKey);
}
