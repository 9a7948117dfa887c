/*
 * Keeps a time that moves only through advance(), which runs the repeating callbacks it passes in
 * the order they fall due. A repeat with a null context counts as ended.
 */
#include "testsupport/ManualClock.h"

#include <algorithm>

namespace testsupport {

double ManualClock::now() const
{
    return std::chrono::duration<double>(mNow).count();
}

void ManualClock::repeat(std::chrono::milliseconds interval, QObject *context, std::function<bool()> tick)
{
    mRepeats.push_back({ interval, mNow + interval, context, std::move(tick) });
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds end = mNow + by;
    for (;;) {
        dropEndedRepeats();
        const auto next = std::min_element(mRepeats.begin(), mRepeats.end(),
                                           [](const Repeat &a, const Repeat &b) { return a.due < b.due; });
        if (next == mRepeats.end() || next->due > end)
            break;
        // A callback sees its own due time as now. With an interval of 10 ms, advancing by 25 from
        // zero ticks at 10 and 20 and ends at 25.
        mNow = next->due;
        next->due += next->interval;
        // An ended repeat is only marked here; the next round removes it before searching again.
        if (!next->tick())
            next->context = nullptr;
    }
    mNow = end;
}

int ManualClock::repeatCount() const
{
    return int(std::count_if(mRepeats.begin(), mRepeats.end(), [](const Repeat &r) { return !r.context.isNull(); }));
}

void ManualClock::dropEndedRepeats()
{
    mRepeats.remove_if([](const Repeat &r) { return r.context.isNull(); });
}

} // namespace testsupport
