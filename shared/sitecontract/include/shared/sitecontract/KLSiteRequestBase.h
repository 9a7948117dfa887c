#pragma once

#include "shared/sitecontract/KLSiteContractExport.h"
#include "shared/sitecontract/KLSiteRequest.h"

#include "QFRequest/QFBaseRequest.h"

#include <atomic>

// The base of every request a site plug-in serves. A plug-in's request
// overrides performRequest() (calling the base first), does its work and ends
// with requestCompletedWithInfo(), requestFailedWithError() or
// cancelRequest(), telling its progress with didCompleteRequestProgress().
class KLSITECONTRACT_EXPORT KLSiteRequestBase : public QFBaseRequest, public KLSiteRequest
{
public:
    qint64 requestType() const override { return mRequestType.load(); }
    void setRequestType(qint64 type) override { mRequestType.store(type); }

    // Cancelled, and the delegate hears so on the main thread. A request whose
    // work runs elsewhere stops it in its override, then calls this.
    void cancelRequest() override;

private:
    std::atomic<qint64> mRequestType { 0 };
};
