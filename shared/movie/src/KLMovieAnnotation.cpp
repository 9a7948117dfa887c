/*
 * Wraps a drawable so that it can sit on the movie timeline as a primary object. Geometry,
 * drawing, hit testing and the tool id are forwarded to the drawable, with neutral answers while
 * none is set. The drawable's dynamic type decides the roles: clip bounds and the project canvas
 * cannot be edited in time, and the project canvas is also not drawable.
 */
#include "shared/movie/KLMovieAnnotation.h"

#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVideoCanvasObject.h"

#include "shared/annotations/KLDrawableObject.h"

KLMovieAnnotation::KLMovieAnnotation()
{
    setType(kKLAnnotationObjectType);
}

QRectF KLMovieAnnotation::bounds() const
{
    return mAnnotation ? mAnnotation->bounds() : QRectF();
}

void KLMovieAnnotation::drawInRect(const QRectF &rect) const
{
    if (mAnnotation)
        mAnnotation->drawInRect(rect);
}

qint64 KLMovieAnnotation::hitTest(const QPointF &point) const
{
    return mAnnotation ? mAnnotation->hitTest(point) : KLDrawableObject::kHitNone;
}

QString KLMovieAnnotation::toolId() const
{
    return mAnnotation ? mAnnotation->toolId() : QString();
}

bool KLMovieAnnotation::isClipBounds() const
{
    return dynamic_cast<const KLClipBoundsObject *>(mAnnotation.get()) != nullptr;
}

bool KLMovieAnnotation::isProjectCanvas() const
{
    return dynamic_cast<const KLVideoCanvasObject *>(mAnnotation.get()) != nullptr;
}

bool KLMovieAnnotation::isTimeEditable() const
{
    return !isClipBounds() && !isProjectCanvas();
}

bool KLMovieAnnotation::isDrawable() const
{
    return !isProjectCanvas();
}

bool KLMovieAnnotation::containsTimeInOriginalTimeline(double time) const
{
    const qint64 at = KLMilliseconds(time);
    return at >= KLMilliseconds(realStartTime()) && at <= KLMilliseconds(realEndTime());
}

std::shared_ptr<KLTimelineObject> KLMovieAnnotation::newInstance() const
{
    return std::make_shared<KLMovieAnnotation>();
}

void KLMovieAnnotation::copyInto(KLTimelineObject &copy) const
{
    KLPrimaryTimelineObject::copyInto(copy);
    auto &made = static_cast<KLMovieAnnotation &>(copy);
    // The copy gets a drawable of its own, so editing one annotation leaves the other alone.
    made.mAnnotation = mAnnotation ? mAnnotation->copyWithZone() : nullptr;
}
