/*
 * Gives a crop session an undo manager of its own, set before the base class begins the session.
 */
#include "app/videoeditor/KLVideoCropEventActionToolManager.h"

#include "shared/undo/KLUndoManager.h"

void KLVideoCropEventActionToolManager::beginSession()
{
    mVideoCropSessionUndoManager = std::make_shared<KLUndoManager>();
    setSessionUndoManager(mVideoCropSessionUndoManager);
    KLCropEventActionToolManager::beginSession();
}
