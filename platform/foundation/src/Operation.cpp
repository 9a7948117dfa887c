#include "platform/foundation/Operation.h"

#include "platform/foundation/Dispatch.h"

#include <QLoggingCategory>
#include <algorithm>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcOperation, "pixmosa.platform.operation")
}

void Operation::start()
{
    if (!isReady()) {
        qCWarning(lcOperation) << "start() refused: the operation's dependencies have not finished";
        return;
    }
    {
        std::lock_guard lock(mMutex);
        if (mInQueue || mState != State::Pending) {
            qCWarning(lcOperation) << "start() refused: the operation belongs to a queue or has already started";
            return;
        }
        mState = State::Executing;
    }
    execute();
}

void Operation::cancel()
{
    mCancelled = true;
    tellQueue();
}

bool Operation::isReady() const
{
    if (mCancelled)
        return true;
    std::lock_guard lock(mMutex);
    return std::all_of(mDependencies.begin(), mDependencies.end(),
                       [](const std::shared_ptr<Operation> &dependency) { return dependency->isFinished(); });
}

void Operation::setCompletionCallback(std::function<void()> callback)
{
    std::lock_guard lock(mMutex);
    mCompletion = std::move(callback);
}

void Operation::addDependency(std::shared_ptr<Operation> dependency)
{
    if (!dependency || dependency.get() == this) {
        qCWarning(lcOperation) << "addDependency() refused: no operation, or the operation itself";
        return;
    }
    // The dependency learns of its dependent first: should it finish in between,
    // the dependent's queue is told and finds it finished.
    {
        std::lock_guard lock(dependency->mMutex);
        dependency->mDependents.push_back(weak_from_this());
    }
    std::lock_guard lock(mMutex);
    mDependencies.push_back(std::move(dependency));
}

std::vector<std::shared_ptr<Operation>> Operation::dependencies() const
{
    std::lock_guard lock(mMutex);
    return mDependencies;
}

void Operation::waitUntilFinished()
{
    bool onMainThreadQueue = false;
    {
        std::lock_guard lock(mMutex);
        onMainThreadQueue = mOnMainThreadQueue;
    }
    if (onMainThreadQueue && isMainThread()) {
        detail::runMainEventsUntil([this] { return isFinished(); });
        return;
    }
    std::unique_lock lock(mMutex);
    mFinished.wait(lock, [this] { return isFinished(); });
}

bool Operation::attachToQueue(std::function<void()> reschedule, bool mainThreadQueue)
{
    std::lock_guard lock(mMutex);
    if (mInQueue || mState != State::Pending)
        return false;
    mInQueue = true;
    mOnMainThreadQueue = mainThreadQueue;
    mReschedule = std::move(reschedule);
    return true;
}

void Operation::runForQueue()
{
    mState = State::Executing;
    execute();
}

void Operation::execute()
{
    if (!mCancelled)
        main();
    std::function<void()> completion;
    {
        std::lock_guard lock(mMutex);
        completion = std::exchange(mCompletion, nullptr); // releases what the callback holds
    }
    if (completion)
        completion();
    finish();
}

void Operation::finish()
{
    std::vector<std::weak_ptr<Operation>> dependents;
    {
        std::lock_guard lock(mMutex);
        mState = State::Finished;
        dependents = mDependents;
    }
    mFinished.notify_all();
    for (const auto &weakDependent : dependents) {
        if (const auto dependent = weakDependent.lock())
            dependent->tellQueue();
    }
}

void Operation::tellQueue() const
{
    std::function<void()> reschedule;
    {
        std::lock_guard lock(mMutex);
        reschedule = mReschedule;
    }
    if (reschedule)
        reschedule();
}

} // namespace platform
