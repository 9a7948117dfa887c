#pragma once

#include "platform/foundation/Error.h"

#include <atomic>
#include <memory>

class KLDocument;
namespace platform {
class Operation;
}

// The load of one document by the serialisation service: 0 new, 1 running,
// 2 completed, 3 cancelled, 4 failed.
class KLDocumentLoadRequest
{
public:
    enum Status : int { kNew = 0,
                        kRunning = 1,
                        kCompleted = 2,
                        kCancelled = 3,
                        kFailed = 4 };

    explicit KLDocumentLoadRequest(std::shared_ptr<KLDocument> document) : document(std::move(document)) {}

    // Loads the document on the calling thread; the load's error.
    platform::Error performRequest();
    void cancelRequest() { mStatus.store(kCancelled); }
    Status status() const { return mStatus.load(); }
    void setStatus(Status status) { mStatus.store(status); }

    const std::shared_ptr<KLDocument> document;
    // The queue's operation running the request, while queued.
    std::weak_ptr<platform::Operation> operation;

private:
    std::atomic<Status> mStatus { kNew };
};
