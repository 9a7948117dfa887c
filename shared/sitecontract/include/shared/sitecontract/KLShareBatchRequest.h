#pragma once

#include "shared/sitecontract/KLSiteContractExport.h"
#include "shared/sitecontract/KLSiteRequest.h"

#include "QFRequest/QFBatchRequest.h"

#include <atomic>

// An upload of several items: one plug-in request per item, run and reported
// as one batch.
class KLSITECONTRACT_EXPORT KLShareBatchRequest : public QFBatchRequest, public KLSiteRequest
{
public:
    qint64 requestType() const override { return mRequestType.load(); }
    void setRequestType(qint64 type) override { mRequestType.store(type); }

private:
    std::atomic<qint64> mRequestType { 0 };
};
