#pragma once

#include "platform/foundation/ClockTicker.h"

#include <QtGlobal>

#include <chrono>
#include <functional>

// Asks for a layout's first-run tutorial a second after the layout has
// loaded, and only while that layout still shows: a new request or cancel()
// drops the one pending. What starts a tutorial is installed by the program
// (setScheduler); without it nothing is asked for.
class KLLayoutTutorialScheduler
{
public:
    using Scheduler = std::function<void(qint32 layout, bool force)>;

    static constexpr std::chrono::milliseconds kDelay { 1000 };

    explicit KLLayoutTutorialScheduler(platform::Clock &clock);

    static void setScheduler(Scheduler scheduler);

    void request(qint32 layout, bool force);
    void cancel() { mTicker.stop(); }
    bool isScheduled() const { return mTicker.isRunning(); }

private:
    platform::ClockTicker mTicker;
};
