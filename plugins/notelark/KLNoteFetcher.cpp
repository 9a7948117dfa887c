/*
 * Makes one list-notebooks call and turns the decoded reply into name and GUID pairs.
 */
#include "KLNoteFetcher.h"

#include "KLEDAMMessages.h"
#include "KLEvernoteSession.h"

#include "shared/sitecontract/KLSiteConstants.h"

void KLNoteFetcher::performRequest()
{
    KLSiteRequestBase::performRequest();
    const auto reply = callNoteStore(KLEDAMMessages::listNotebooks(session().authenticationToken()));
    // A failed call and a reply that cannot be decoded land in the same Result, so the one check
    // below covers both.
    const auto notebooks = reply.ok() ? KLEDAMMessages::listNotebooksReply(*reply) : platform::Result<QList<EDAMNotebook>>(reply.error());
    if (!notebooks.ok()) {
        endWithError(notebooks.error());
        return;
    }
    QVariantList list;
    for (const EDAMNotebook &notebook : *notebooks)
        list.append(QVariantMap { { kNotebookName, notebook.name }, { kNotebookGUID, notebook.guid } });
    requestCompletedWithInfo({ { kNotebookList, list } });
}
