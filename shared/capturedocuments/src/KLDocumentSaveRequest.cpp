/*
 * Writes the request's job; without a job it reports failure.
 */
#include "KLDocumentSaveRequest.h"

#include "shared/capturedocuments/KLDocument.h"

bool KLDocumentSaveRequest::performRequest()
{
    return job && document->performSave(*job);
}
