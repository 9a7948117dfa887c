#pragma once

#include "platform/foundation/ClockTicker.h"

#include <QObject>
#include <functional>

// The publish and export progress under the top bar's publish item: shown at
// 10, then once a second it takes the share action's progress (a percentage)
// when that is at most 100 and beyond what it shows, so it never moves back;
// at the end it jumps to 100 and disappears on the next pass of the event
// loop. Main thread only.
class KLTopBarProgress
{
public:
    using ProgressSource = std::function<double()>;

    static constexpr double kStartValue = 10.0;
    static constexpr double kEndValue = 100.0;
    static constexpr std::chrono::seconds kInterval { 1 };

    // changed runs after every change of the value or the visibility.
    KLTopBarProgress(platform::Clock &clock, ProgressSource progress, std::function<void()> changed);

    // Shows the bar at 10 and starts the ticks, instead of any earlier ones.
    void show();
    // Stops the ticks, shows 100, then hides the bar and runs hidden.
    void hide(std::function<void()> hidden);
    // One tick of the progress timer.
    void updateShareProgress();

    double value() const { return mValue; }
    bool isVisible() const { return mVisible; }
    bool isUpdating() const { return mTicker.isRunning(); }

private:
    void setValue(double value);

    platform::ClockTicker mTicker;
    ProgressSource mProgress;
    std::function<void()> mChanged;
    QObject mContext; // ends the queued hiding with the bar
    double mValue = 0.0;
    bool mVisible = false;
    quint64 mShowCount = 0;
};
