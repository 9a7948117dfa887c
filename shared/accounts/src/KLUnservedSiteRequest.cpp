/*
 * Runs the base class's step, then fails with the constructor's error.
 */
#include "KLUnservedSiteRequest.h"

void KLUnservedSiteRequest::performRequest()
{
    KLSiteRequestBase::performRequest();
    requestFailedWithError(mError);
}
