#pragma once

#include <memory>

namespace platform {

// Which thread something was made on, for what is good on that thread alone
// (glyphs, whose fonts Qt keeps per thread and frees with it): a mark is
// current on the thread it was taken on, while that thread lives. A mark of
// a thread that has ended is current nowhere, not even on a thread that
// took over its id or its memory.
class ThreadMark
{
public:
    // A mark of no thread: current nowhere.
    ThreadMark() = default;

    static ThreadMark current();
    bool isCurrent() const;

private:
    explicit ThreadMark(std::weak_ptr<const char> thread) : mThread(std::move(thread)) {}

    std::weak_ptr<const char> mThread;
};

} // namespace platform
