/*
 * Runs a document's load on the calling thread and returns its error.
 */
#include "KLDocumentLoadRequest.h"

#include "shared/capturedocuments/KLDocument.h"

platform::Error KLDocumentLoadRequest::performRequest()
{
    Status expected = kNew;
    // Only a new request becomes running; one cancelled earlier keeps kCancelled.
    mStatus.compare_exchange_strong(expected, kRunning);
    return document->loadDocument();
}
