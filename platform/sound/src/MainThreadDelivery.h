#pragma once

#include "platform/foundation/Dispatch.h"

#include <QMutex>

#include <functional>
#include <memory>

namespace platform {

// The server's reports on their way to the main thread: posted from the
// server's thread, handed to the handler there, and dropped once closed, so
// that reports still on their way when their receiver goes reach nobody.
template<typename Event>
class MainThreadDelivery
{
public:
    using Handler = std::function<void(const Event &)>;

    void setHandler(Handler handler)
    {
        const QMutexLocker lock(&mShared->mutex);
        mShared->handler = std::move(handler);
    }

    void close()
    {
        const QMutexLocker lock(&mShared->mutex);
        mShared->open = false;
        mShared->handler = nullptr;
    }

    void post(const Event &event) const
    {
        dispatchMain([shared = mShared, event] {
            Handler handler;
            {
                const QMutexLocker lock(&shared->mutex);
                if (!shared->open)
                    return;
                handler = shared->handler;
            }
            if (handler)
                handler(event);
        });
    }

private:
    struct Shared
    {
        QMutex mutex;
        Handler handler;
        bool open = true;
    };

    std::shared_ptr<Shared> mShared = std::make_shared<Shared>();
};

} // namespace platform
