#pragma once

#include "QFRequest/QFRequestExport.h"
#include "QFRequest/QFRequestProtocol.h"

#include "platform/foundation/Operation.h"

#include <memory>

// Runs one request on an operation queue's worker thread: performs it, then
// turns an event loop of that thread until the request has ended (its final
// report delivered), so that what the request waits for there (a batch's
// next child, network replies, processes, timers) is served. A request that
// ends within performRequest() returns at once. The operation's own cancel
// flag is not looked at: cancel the request.
class QFREQUEST_EXPORT QFRequestOperation : public platform::Operation
{
public:
    explicit QFRequestOperation(std::shared_ptr<QFRequestProtocol> request = nullptr);

    std::shared_ptr<QFRequestProtocol> request() const { return mRequest; }
    void setRequest(std::shared_ptr<QFRequestProtocol> request) { mRequest = std::move(request); }

protected:
    void main() override;

private:
    std::shared_ptr<QFRequestProtocol> mRequest;
};
