#pragma once

#include "helper/capture/KLCaptureProtocol.h"
#include "helper/capture/KLTimedCaptureMode.h"
#include "helper/capture/KLWindowsLeaving.h"

#include <QObject>
#include <memory>

// Capture ids 6 and -6: the whole main display at once, or after the
// count-down of KLTimedCaptureMode (Escape in any program cancels it). With
// allDisplays the picture is the union of every display instead. The grab
// waits for the helper's windows to leave the screen (a count-down's, a
// flash of the capture before) and the flash follows it; a grab that fails
// ends the capture with its error.
class KLFullScreenCapture : public QObject, public KLCaptureProtocol
{
public:
    // The windows leaving before the grab are followed with clearance; the
    // count-down hears Escape through input.
    KLFullScreenCapture(platform::ScreenClearance &clearance, platform::GlobalInput &input, bool allDisplays = false)
        : mClearance(clearance), mInput(input), mAllDisplays(allDisplays)
    {
    }

    void performCaptureForMode(KLCaptureKind kind) override;
    // A new capture replaces this one: a running count-down stops.
    void resetProcess() override;
    bool isCaptureActionInProgress() const override { return false; }
    KLCaptureProtocolDelegate *delegate() const override { return mDelegate; }
    void setDelegate(KLCaptureProtocolDelegate *delegate) override { mDelegate = delegate; }
    bool isTimedMode() const override { return mIsTimedMode; }
    void setIsTimedMode(bool timed) override { mIsTimedMode = timed; }
    std::optional<KLCaptureKind> captureMode() const override
    {
        return mIsTimedMode ? KLCaptureKind::TimedFullScreen : KLCaptureKind::FullScreen;
    }

    void capture() override;
    // Only a timed capture can be cancelled, during its count-down.
    void cancel() override;

    KLTimedCaptureMode *timedCaptureActionHandler() const { return mTimedCapture.get(); }

private:
    void performCapture();
    void grab();

    platform::ScreenClearance &mClearance;
    platform::GlobalInput &mInput;
    KLCaptureProtocolDelegate *mDelegate = nullptr;
    std::unique_ptr<KLTimedCaptureMode> mTimedCapture;
    std::unique_ptr<KLWindowsLeaving> mLeaving;
    bool mIsTimedMode = false;
    bool mAllDisplays = false;
};
