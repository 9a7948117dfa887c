#include "platform/foundation/ThreadMark.h"

namespace platform {

namespace {

// An object each thread has for itself until it ends: a later thread gets
// an object of its own, never this one.
const std::shared_ptr<const char> &threadToken()
{
    thread_local const std::shared_ptr<const char> token = std::make_shared<const char>('\0');
    return token;
}

} // namespace

ThreadMark ThreadMark::current()
{
    return ThreadMark(threadToken());
}

bool ThreadMark::isCurrent() const
{
    const std::shared_ptr<const char> thread = mThread.lock();
    return thread && thread == threadToken();
}

} // namespace platform
