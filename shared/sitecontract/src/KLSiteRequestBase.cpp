/*
 * Cancels in two steps: QFBaseRequest's own cancelling finishes before requestCancelled() runs.
 */
#include "shared/sitecontract/KLSiteRequestBase.h"

void KLSiteRequestBase::cancelRequest()
{
    QFBaseRequest::cancelRequest();
    requestCancelled();
}
