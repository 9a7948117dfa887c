/*
 * Deletes trashed documents for good, either all of them or the engine's selection. Both entry
 * points store the completion, stop at an empty trash, and pass the library call as a function
 * through a confirmation or straight to its execution. Success completes at once; a failure goes
 * to the shared error handler and completes when its alert ends.
 */
#include "app/organize/KLTrashDeleteAction.h"

#include "KLOrganizeStrings.h"
#include "KLTrashMainWindow.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/ui/NSAlertExtension.h"

#include <QCheckBox>
#include <QMessageBox>

namespace {

KLOrganizerHandler *organizer()
{
    return KLOrganizerHandler::sharedOrganizerHandler();
}

// A missing organizer counts as an empty trash, so the work functions, which use organizer()
// without a check, are not made without one.
bool trashIsEmpty()
{
    KLOrganizerHandler *handler = organizer();
    return !handler
        || handler->collectionsManager().numberOfDocumentsFromCollectionForKey(handler->collectionsManager().trashKey()) == 0;
}

bool asksFirst()
{
    return KLUserDefaults::integerForKey(kEmptyTrashShowMessage) == 0;
}

} // namespace

bool KLTrashDeleteAction::canExecute()
{
    return organizer() && organizer()->collectionsManager().areDocumentsInTrash();
}

QWidget *KLTrashDeleteAction::mainWindow() const
{
    return trashMainWindow();
}

void KLTrashDeleteAction::executeEmptyTrashActionWithCompletionHandler(Completion completion)
{
    mCompletionHandler = std::move(completion);
    if (trashIsEmpty())
        return;
    const auto work = [] { return organizer()->emptyTrash(); };
    if (asksFirst())
        confirm(QStringLiteral("Trash_Alert_Title"), QStringLiteral("Trash_Alert_Msg"), work);
    else
        carryOut(work);
}

void KLTrashDeleteAction::executeDeleteSelectionWithCompletionHandler(Completion completion)
{
    mCompletionHandler = std::move(completion);
    if (trashIsEmpty())
        return;
    // The selection is read when the work runs, after the user's answer, not when the question is
    // put.
    const auto work = [] { return organizer()->deleteSelectedDocuments(KLEngine::sharedEngine().selectedDocuments()); };
    if (asksFirst())
        confirm(QStringLiteral("Delete selected document from trash title"),
                QStringLiteral("Delete selected document from trash message"), work);
    else
        carryOut(work);
}

void KLTrashDeleteAction::confirm(const QString &titleKey, const QString &messageKey, std::function<int()> work)
{
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        localizedOrganizeString(titleKey), localizedOrganizeString(QStringLiteral("OK")),
        localizedOrganizeString(QStringLiteral("CANCEL")), {}, localizedOrganizeString(messageKey));
    auto *suppression = new QCheckBox(localizedOrganizeString(QStringLiteral("Do not show this message again")));
    alert->setCheckBox(suppression);
    // The callback holds the action through self, so the caller may drop its own pointer while the
    // sheet is open. The check box belongs to the alert, which must still exist when the callback
    // reads it.
    NSAlertExtension::klBeginSheetModalForWindow(
        std::move(alert), mainWindow(), [self = shared_from_this(), suppression, work = std::move(work)](qint64 code) {
            // Stored before the answer is looked at, so the box counts with either button.
            KLUserDefaults::setObject(qint64(suppression->isChecked() ? 1 : 0), kEmptyTrashShowMessage);
            if (code == NSAlertExtension::kAlertFirstButtonReturn)
                self->carryOut(work);
            else
                self->complete(false);
        });
}

void KLTrashDeleteAction::carryOut(const std::function<int()> &work)
{
    const int result = work();
    if (isLibraryResultSuccess(result))
        complete(true);
    else
        KLOrganizeErrorHandler::sharedOrganizerErrorHandler().putupErrorSheetWithErrorCode(result, shared_from_this(),
                                                                                           kErrorSheetType);
}

void KLTrashDeleteAction::didEndErrorSheetWithReturnCode(qint64, int)
{
    complete(false);
}

void KLTrashDeleteAction::complete(bool done)
{
    // Emptied before the call: a completion runs once, and one that starts this action again can
    // store its successor without losing it afterwards.
    if (Completion completion = std::exchange(mCompletionHandler, {}))
        completion(done);
}
