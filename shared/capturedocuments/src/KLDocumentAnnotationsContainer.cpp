/*
 * Translates positions in one overall z-order into positions in two separate lists, the spotlights
 * and the other annotations, and reports additions and removals through mChanged. Loading goes
 * through the same insertion path but keeps the report quiet with mLoading.
 */
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"

#include "shared/annotations/KLImageObject.h"

void KLDocumentAnnotationsContainer::insertObject(const Object &object, qsizetype index)
{
    if (!object)
        return;
    const bool hasBaseImage = getBaseImage() != nullptr;
    if (isSpotlight(object)) {
        // The spotlight list counts from 0. With a base image, overall index 2 is spotlight 0;
        // without one, index 1 is.
        insertSpotlightObject(object, index - (hasBaseImage ? 2 : 1));
        return;
    }
    qsizetype mainIndex = index;
    const auto image = std::dynamic_pointer_cast<KLImageObject>(object);
    // The first base image lands at 1 whatever index was asked for.
    if (!hasBaseImage && ((image && image->imageType() == KLImageObject::kBaseImage) || index == 1)) {
        mainIndex = 1;
    } else if (spotlightCount() > 0) {
        // The spotlight objects come right after the base image (or the
        // canvas); the index of the last of them in the z-order.
        const qsizetype lastSpotlight = (hasBaseImage ? indexOfObject(getBaseImage()) : 0) + spotlightCount();
        // With the base image at 1 and two spotlights, lastSpotlight is 3, so index 4 becomes 4 -
        // 3 + 1 = 2, right above the base image. Without a base image lastSpotlight is 2, and
        // index 3 becomes 1.
        mainIndex = hasBaseImage ? index - lastSpotlight + 1 : index - lastSpotlight;
    }
    KLAnnotationsContainer::insertObject(object, mainIndex);
}

void KLDocumentAnnotationsContainer::addPostProcessing(const Object &object)
{
    KLAnnotationsContainer::addPostProcessing(object);
    if (mChanged && !mLoading)
        mChanged(object, true);
}

void KLDocumentAnnotationsContainer::removeAnnotation(const Object &object)
{
    if (!object || !containsObject(object))
        return;
    KLAnnotationsContainer::removeAnnotation(object);
    if (mChanged)
        mChanged(object, false);
}

void KLDocumentAnnotationsContainer::removeObjectAtIndex(qsizetype index)
{
    // Fetched before the removal, because afterwards the index no longer leads to this object.
    const Object object = objectAtIndex(index);
    KLAnnotationsContainer::removeObjectAtIndex(index);
    if (object && mChanged)
        mChanged(object, false);
}

void KLDocumentAnnotationsContainer::appendLoadedObject(const Object &object)
{
    // Mutes additions only; the removal methods don't look at this flag.
    mLoading = true;
    addObject(object);
    mLoading = false;
}
