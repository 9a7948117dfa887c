#include "QFRequest/QFRequestOperation.h"

#include <QEventLoop>
#include <QMetaObject>

#include <mutex>

namespace {
// The loop a worker waits in, and whether the request ended: shared with the
// request's end, which may come on any thread.
struct OperationWait
{
    std::mutex mutex;
    QEventLoop *loop = nullptr;
    bool finished = false;
};
} // namespace

QFRequestOperation::QFRequestOperation(std::shared_ptr<QFRequestProtocol> request) : mRequest(std::move(request))
{
}

void QFRequestOperation::main()
{
    if (!mRequest)
        return;
    mRequest->performRequest();
    auto wait = std::make_shared<OperationWait>();
    mRequest->notifyWhenFinished([wait] {
        const std::lock_guard lock(wait->mutex);
        wait->finished = true;
        // Posted into the worker's loop: it takes effect whether or not the
        // loop runs yet.
        if (wait->loop)
            QMetaObject::invokeMethod(wait->loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QEventLoop loop;
    {
        const std::lock_guard lock(wait->mutex);
        if (wait->finished)
            return;
        wait->loop = &loop;
    }
    loop.exec();
    const std::lock_guard lock(wait->mutex);
    wait->loop = nullptr;
}
