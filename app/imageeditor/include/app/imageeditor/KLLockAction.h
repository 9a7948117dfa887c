#pragma once

#include "app/imageeditor/KLAnnotationPropertyActionBase.h"

// Lock and unlock. lockActionType() tells the caller which of the two the
// selection calls for: 2 (unlock) as soon as a selectable, non-container
// annotation of it is locked, 1 (lock) when such annotations exist and none
// is locked, 0 when there are none. executeLockAction() with that type locks
// every unlocked, or unlocks every locked, selectable annotation.
class KLLockAction : public KLAnnotationPropertyActionBase
{
public:
    static constexpr int kNoLockAction = 0;
    static constexpr int kLock = 1;
    static constexpr int kUnlock = 2;

    int lockActionType() const;
    void executeLockAction(int type);
};
