#pragma once

#include "platform/foundation/Clock.h"

#include <QPointer>

#include <list>

namespace testsupport {

// A clock that stands still until the test moves it on; on the way it runs
// every tick that falls due, in the order they fall due, each at its own time.
class ManualClock final : public platform::Clock
{
public:
    double now() const override;
    void repeat(std::chrono::milliseconds interval, QObject *context, std::function<bool()> tick) override;

    void advance(std::chrono::milliseconds by);
    // The repeats that still tick.
    int repeatCount() const;

private:
    struct Repeat
    {
        std::chrono::milliseconds interval;
        std::chrono::milliseconds due;
        QPointer<QObject> context;
        std::function<bool()> tick;
    };

    void dropEndedRepeats();

    std::chrono::milliseconds mNow { 0 };
    std::list<Repeat> mRepeats; // ticks may add repeats while others run
};

} // namespace testsupport
