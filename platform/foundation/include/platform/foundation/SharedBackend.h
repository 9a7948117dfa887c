#pragma once

#include <QMutex>
#include <functional>
#include <memory>

namespace platform {

// The shared instance of a facility: made by its loader on first use,
// replaced by tests. The instance lives until it is replaced or the process
// ends.
template<typename Interface>
class SharedBackend
{
public:
    explicit SharedBackend(std::unique_ptr<Interface> (*make)()) : mMake(make) {}

    Interface &get()
    {
        QMutexLocker lock(&mMutex);
        if (!mInstance)
            mInstance = mMake();
        return *mInstance;
    }

    void set(std::unique_ptr<Interface> instance)
    {
        QMutexLocker lock(&mMutex);
        mInstance = std::move(instance);
    }

private:
    QMutex mMutex;
    std::unique_ptr<Interface> (*mMake)();
    std::unique_ptr<Interface> mInstance;
};

} // namespace platform
