#pragma once

#include "platform/foundation/Clock.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <list>

// A clock that stands still until the test moves it on; on the way every
// tick that falls due runs, in the order they fall due, each at its time.
class TestClock final : public platform::Clock
{
public:
    double now() const override { return std::chrono::duration<double>(mNow).count(); }

    void repeat(std::chrono::milliseconds interval, QObject *context, std::function<bool()> tick) override
    {
        mRepeats.push_back({ interval, mNow + interval, context, std::move(tick) });
    }

    void advance(std::chrono::milliseconds by)
    {
        const std::chrono::milliseconds end = mNow + by;
        for (;;) {
            mRepeats.remove_if([](const Repeat &r) { return r.context.isNull(); });
            const auto next = std::min_element(mRepeats.begin(), mRepeats.end(),
                                               [](const Repeat &a, const Repeat &b) { return a.due < b.due; });
            if (next == mRepeats.end() || next->due > end)
                break;
            mNow = next->due;
            next->due += std::max(next->interval, std::chrono::milliseconds(1));
            if (!next->tick())
                next->context = nullptr;
        }
        mNow = end;
    }

    // The repeats that still tick.
    int repeatCount() const
    {
        return int(std::count_if(mRepeats.begin(), mRepeats.end(), [](const Repeat &r) { return !r.context.isNull(); }));
    }

private:
    struct Repeat
    {
        std::chrono::milliseconds interval;
        std::chrono::milliseconds due;
        QPointer<QObject> context;
        std::function<bool()> tick;
    };

    std::chrono::milliseconds mNow { 0 };
    std::list<Repeat> mRepeats;
};

using namespace std::chrono_literals;
