/*
 * Moves trashed documents back through the organizer and reports the outcome. Both entry points
 * run the restore at once and hand its result, with the completion, to one closing step. Success
 * calls the completion directly; a failure stores it and asks for an error alert, whose end calls
 * it with false.
 */
#include "app/organize/KLTrashRestoreAction.h"

#include "KLTrashMainWindow.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/library/KLOrganizerHandler.h"

bool KLTrashRestoreAction::canExecute()
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    return organizer && organizer->collectionsManager().areDocumentsInTrash();
}

QWidget *KLTrashRestoreAction::mainWindow() const
{
    return trashMainWindow();
}

void KLTrashRestoreAction::executeActionWithCompletionHandler(Completion completion)
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    // Without an organizer nothing is restored and kResultDone is taken as the result.
    finish(organizer ? organizer->restoreToOriginal() : KLDatabaseInterface::kResultDone, std::move(completion));
}

void KLTrashRestoreAction::executeActionOnSelectedDocumentWithCompletionHandler(Completion completion)
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    const QStringList keys = KLEngine::sharedEngine().selectedDocuments();
    finish(organizer ? organizer->restoreSelectedDocumentsWithKeys(keys) : KLDatabaseInterface::kResultDone,
           std::move(completion));
}

void KLTrashRestoreAction::finish(int result, Completion completion)
{
    if (isLibraryResultSuccess(result)) {
        if (completion)
            completion(true);
        return;
    }
    // Stored only on this path, since the alert can outlast the call. It must be in place before
    // the request, because a modal alert may end inside it.
    mCompletionHandler = std::move(completion);
    KLOrganizeErrorHandler::sharedOrganizerErrorHandler().putupErrorSheetWithErrorCode(result, shared_from_this(),
                                                                                       kErrorSheetType);
}

void KLTrashRestoreAction::didEndErrorSheetWithReturnCode(qint64, int)
{
    if (Completion completion = std::exchange(mCompletionHandler, {}))
        completion(false);
}
