/*
 * Makes the tool manager its own annotations container and keeps insert positions in range.
 */
#include "shared/interaction/KLEventActionToolManager.h"

#include <algorithm>

KLAnnotationsContainerInterface *KLEventActionToolManager::annotationsContainer() const
{
    return const_cast<KLEventActionToolManager *>(this);
}

void KLEventActionToolManager::insertObject(const Object &annotation, qsizetype index)
{
    // With three entries, 9 appends.
    mToolAnnotations.insert(std::clamp<qsizetype>(index, 0, mToolAnnotations.size()), annotation);
}
