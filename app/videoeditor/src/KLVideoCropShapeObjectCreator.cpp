/*
 * Turns the base creator's shapes into crop objects with an outline, and lets mDress prepare a
 * pending object before the base class takes it.
 */
#include "app/videoeditor/KLVideoCropShapeObjectCreator.h"

#include "app/videoeditor/KLVideoCropObject.h"

#include "shared/interaction/KLShapeWithOutline.h"

std::shared_ptr<KLShapeObject> KLVideoCropShapeObjectCreator::shapeOfType(qint32 type) const
{
    return shapeWithOutlineOf<KLVideoCropObject>(KLShapeObjectCreator::shapeOfType(type));
}

void KLVideoCropShapeObjectCreator::setPendingObject(const KLAnnotationObject &annotation)
{
    // A null annotation skips mDress but still reaches the base class.
    if (annotation && mDress)
        mDress(annotation);
    KLShapeObjectCreator::setPendingObject(annotation);
}
