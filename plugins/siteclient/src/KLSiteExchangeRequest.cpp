/*
 * Gives a site request its HTTP exchange and sorts the exchange's errors into cancellations and
 * failures.
 */
#include "siteclient/KLSiteExchangeRequest.h"

void KLSiteExchangeRequest::cancelRequest()
{
    mExchange.cancel();
}

platform::Result<platform::HttpClientResponse> KLSiteExchangeRequest::exchange(platform::HttpClientRequest request,
                                                                               const KLSiteExchange::Progress &progress)
{
    return mExchange.run(std::move(request), progress);
}

void KLSiteExchangeRequest::endWithError(const platform::Error &error)
{
    // The base is named explicitly: an unqualified call would run this class's version, which only
    // cancels mExchange.
    if (KLSiteExchange::isCancellation(error))
        KLSiteRequestBase::cancelRequest();
    else
        requestFailedWithError(KLSiteExchange::siteError(error));
}
