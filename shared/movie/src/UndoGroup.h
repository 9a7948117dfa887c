#pragma once

#include "shared/undo/KLUndoManager.h"

#include <memory>

// One undo group for the lifetime of the object, when there is an undo manager.
class UndoGroup
{
public:
    explicit UndoGroup(std::shared_ptr<KLUndoManager> manager) : mManager(std::move(manager))
    {
        if (mManager)
            mManager->beginUndoGrouping();
    }
    ~UndoGroup()
    {
        if (mManager)
            mManager->endUndoGrouping();
    }
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

private:
    std::shared_ptr<KLUndoManager> mManager;
};
