#pragma once

#include <functional>

// Decides whether a KLTabViewControl may switch, now or later, and hears
// when it did.
class KLTabViewControlDelegate
{
public:
    virtual ~KLTabViewControlDelegate() = default;

    // Call `answer` with true to let the control select the segment; it may
    // be called later.
    virtual void willSelectSegment(int segment, std::function<void(bool)> answer) = 0;
    virtual void didSelectSegment(int segment) = 0;

protected:
    KLTabViewControlDelegate() = default;
    KLTabViewControlDelegate(const KLTabViewControlDelegate &) = default;
    KLTabViewControlDelegate &operator=(const KLTabViewControlDelegate &) = default;
};
