#pragma once

#include "siteclient/KLSiteExchange.h"

#include "platform/foundation/Error.h"
#include "shared/sitecontract/KLSiteRequestBase.h"

// The base of the site requests that run their HTTP exchanges on the host's
// queue. A cancel stops the exchange in flight; the request then reports its
// cancellation and nothing else.
class KLSiteExchangeRequest : public KLSiteRequestBase
{
public:
    void cancelRequest() override;

protected:
    platform::Result<platform::HttpClientResponse> exchange(platform::HttpClientRequest request,
                                                            const KLSiteExchange::Progress &progress = {});
    // Reports the end that error stands for: the cancellation of the
    // exchange, or the failure in the form the publishing texts know.
    void endWithError(const platform::Error &error);

private:
    KLSiteExchange mExchange;
};
