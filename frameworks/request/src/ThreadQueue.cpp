#include "ThreadQueue.h"

#include "QFRequestLog.h"

#include "platform/foundation/Dispatch.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

ThreadQueue ThreadQueue::current()
{
    if (platform::isMainThread())
        return ThreadQueue(nullptr, true);
    // Made in the thread it serves, so that work posted to it runs there; it
    // goes with the thread.
    thread_local const std::unique_ptr<QObject> context = std::make_unique<QObject>();
    return ThreadQueue(context.get(), false);
}

void ThreadQueue::post(std::function<void()> work) const
{
    if (mMainThread) {
        platform::dispatchMain(std::move(work));
        return;
    }
    if (!mContext) {
        qCWarning(lcRequest) << "Work for a thread that has ended is dropped";
        return;
    }
    QMetaObject::invokeMethod(mContext.data(), std::move(work), Qt::QueuedConnection);
}
