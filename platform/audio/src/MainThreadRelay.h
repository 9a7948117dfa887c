#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

namespace platform {

// Runs work on the thread that made the relay (its event loop), from the
// sound server's threads; work still queued when the relay goes is dropped.
class MainThreadRelay
{
public:
    MainThreadRelay() : mContext(std::make_unique<QObject>()) {}

    void post(std::function<void()> work) const { QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::QueuedConnection); }

private:
    std::unique_ptr<QObject> mContext;
};

} // namespace platform
