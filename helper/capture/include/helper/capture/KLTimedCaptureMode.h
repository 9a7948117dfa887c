#pragma once

#include "helper/capture/KLCountDownWindow.h"
#include "helper/capture/KLWindowsLeaving.h"

#include "platform/capture/GlobalInput.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

// The count-down before a timed capture: a count-down window on every
// attached display showing "CountDowntimer" seconds down to 1, then the
// completion with cancelled = false. Escape in a count-down window, or in any
// program when the key monitor is asked for, calls it with cancelled = true.
// A change of the displays rebuilds the windows and the count goes on where
// it was. A negative setting counts as 0 (the capture starts at once). Main
// thread only.
class KLTimedCaptureMode : public QObject
{
public:
    using Completion = std::function<void(bool cancelled)>;
    inline static const QString kCountDownTimerKey = QStringLiteral("CountDowntimer");

    // The windows leaving at its end are followed with clearance; Escape is
    // heard in other programs through input.
    KLTimedCaptureMode(platform::ScreenClearance &clearance, platform::GlobalInput &input);
    ~KLTimedCaptureMode() override;

    void setRequiresKeyEventMonitor(bool monitor) { mRequiresKeyEventMonitor = monitor; }
    bool requiresKeyEventMonitor() const { return mRequiresKeyEventMonitor; }

    void enableWithCompletionHandler(Completion completion);
    // Stops the count-down without calling the completion.
    void disable();
    void didCancelTimedCapture();

    bool isRunning() const { return mTimer.isActive(); }
    // Once the count-down has ended: its windows (and the helper's others
    // then shown), watched since before they went.
    std::unique_ptr<KLWindowsLeaving> takeWindowsLeaving() { return std::move(mLeaving); }
    // The windows of the running count-down, by display id.
    const std::map<quint32, std::unique_ptr<KLCountDownWindow>> &windows() const { return mWindows; }

private:
    void cancelLater();
    void startCountDownTimer();
    void updateScreen();
    void stopCountDownTimer();
    void resolutionChanged();
    // A count-down window on every display, shown.
    void showTimerWindows();
    void startTicking();
    void removeKeyMonitor();
    void finish(bool cancelled);

    platform::ScreenClearance &mClearance;
    platform::GlobalInput &mInput;
    QTimer mTimer;
    qint64 mDisplayTime = 0;
    std::map<quint32, std::unique_ptr<KLCountDownWindow>> mWindows;
    bool mRequiresKeyEventMonitor = false;
    bool mKeyMonitorInstalled = false;
    QList<QMetaObject::Connection> mScreenConnections;
    Completion mCompletion;
    std::unique_ptr<KLWindowsLeaving> mLeaving;
};
