/*
 * Creates a notebook by one call to the note store and reports what the service's reply says of
 * it, not what was asked for.
 */
#include "KLEvernoteNoteCreator.h"

#include "KLEDAMMessages.h"
#include "KLEvernoteSession.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

void KLEvernoteNoteCreator::performRequest()
{
    KLSiteRequestBase::performRequest();
    // The guid stays empty, and defaultNotebook is set to false rather than left absent.
    const EDAMNotebook notebook { {}, requestInfo().value(kNotebookName).toString(), false };
    const auto reply = callNoteStore(KLEDAMMessages::createNotebook(session().authenticationToken(), notebook));
    const auto created = reply.ok() ? KLEDAMMessages::createNotebookReply(*reply) : platform::Result<EDAMNotebook>(reply.error());
    if (created.ok()) {
        requestCompletedWithInfo({ { kNotebookName, created->name }, { kNotebookGUID, created->guid } });
        return;
    }
    const platform::Error error = created.error();
    // The domain is compared too, since a code of 10 means a name conflict only among the
    // service's own errors.
    if (error.domain() == KLEDAMMessages::kEDAMErrorDomain && error.code() == kEDAMDataConflict)
        endWithError(platform::Error(kFolderNameConflictError, kFolderNameConflictErrorCode));
    else
        endWithError(error);
}
