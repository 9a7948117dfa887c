#include "app/imageeditor/KLLockAction.h"

#include "shared/annotations/KLDrawableObject.h"

int KLLockAction::lockActionType() const
{
    int type = kNoLockAction;
    for (const KLAnnotationObject &annotation : selectedAnnotations()) {
        if (!annotation || annotation->isContainerTypeSelection() || !annotation->isSelectable())
            continue;
        if (annotation->isLocked())
            return kUnlock;
        type = kLock;
    }
    return type;
}

void KLLockAction::executeLockAction(int type)
{
    for (const KLAnnotationObject &annotation : selectedAnnotations()) {
        if (!annotation || !annotation->isSelectable())
            continue;
        const int state = annotation->isLocked() ? kUnlock : kLock;
        if (state == type)
            annotation->setLockState(!annotation->isLocked());
    }
    post(kKLAnnotationUpdateLockNotification, false);
}
