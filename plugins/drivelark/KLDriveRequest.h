#pragma once

#include "KLDriveRestClient.h"

#include "shared/sitecontract/KLSiteRequestBase.h"

#include <atomic>
#include <mutex>

// The base of the drive's requests that call its REST interface: the call
// runs on the performing thread with a client signed for the request's
// account ("AccountIdKey", else "RequestDelegate" of the information). A
// cancel aborts the call in flight and is the request's only report: what
// the work ends with afterwards is dropped.
class KLDriveRequest : public KLSiteRequestBase
{
public:
    void performRequest() final;
    void cancelRequest() override;

    // The account the information names; empty when none.
    static QString accountIdOf(const QVariantMap &info);

protected:
    virtual void run(KLDriveRestClient &client, const QVariantMap &info) = 0;
    // The reports, unless the request was cancelled.
    void complete(const QVariantMap &result);
    void fail(const platform::Error &error);
    void reportProgress(double progress);
    bool isCancelled() const { return mCancelled.load(); }

private:
    std::mutex mMutex;
    KLDriveRestClient *mClient = nullptr;
    std::atomic<bool> mCancelled { false };
};
