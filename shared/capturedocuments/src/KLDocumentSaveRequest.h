#pragma once

#include "platform/foundation/Error.h"

#include <functional>
#include <memory>

class KLDocument;
struct KLDocumentSaveJob;

// One save of a document by the serialisation service: what it writes, taken
// when it was started.
class KLDocumentSaveRequest
{
public:
    KLDocumentSaveRequest(std::shared_ptr<KLDocument> document, std::shared_ptr<KLDocumentSaveJob> job)
        : document(std::move(document)), job(std::move(job))
    {
    }

    // Writes the job on the calling thread; true when it was written.
    bool performRequest();

    const std::shared_ptr<KLDocument> document;
    std::shared_ptr<KLDocumentSaveJob> job;
    // Told on the main thread when the save ended: the null error once written.
    std::function<void(const platform::Error &error)> written;
};
