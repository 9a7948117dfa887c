#pragma once

#include "shared/records/KLCaptureKind.h"

#include "platform/capture/ScreenClearance.h"
#include "platform/foundation/Error.h"

#include <QPointer>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>

class KLCaptureAndRecordProcessHandler;
class QWidget;

// The main application's side of a capture: its own requests to the helper
// and the helper's announcements of the captures it starts itself. Either
// way this program gets out of the way first (the capture bit held, the
// windows hidden unless the Option key was held) and knows the kind under
// way until the result; a request that cannot reach the helper, or a
// capture that ends with the helper, brings the windows back. Main thread only.
class KLCaptureRequests
{
public:
    // The longest a request waits for this program's windows to leave the
    // screen: the time the helper once gave them before every capture.
    static constexpr std::chrono::milliseconds kWindowsLeaveLimit { 300 };

    explicit KLCaptureRequests(KLCaptureAndRecordProcessHandler &process);

    // Asks the helper for a capture of the kind, once the windows have left
    // the screen; a helper that is being started again is waited for.
    void captureWithKind(KLCaptureKind kind);
    // The helper starts a capture of its own (its hot key or status menu).
    platform::Error captureWillBeginWithId(qint32 captureId, const QVariant &captureInfo, bool keepWindows);
    // The helper's status menu says the Option key is held for the next request.
    void setOptionkeyIsPressed(bool pressed) { mOptionKeyIsPressed = pressed; }

    // The kind of the capture under way; none between captures.
    std::optional<KLCaptureKind> lastCaptureMode() const { return mLastCaptureMode; }
    void clearLastCaptureMode() { mLastCaptureMode.reset(); }
    // A capture the helper took with it sends no result: the window comes back.
    void endCaptureLostWithHelper();

private:
    void getOutOfTheWay(KLCaptureKind kind, bool keepWindows);
    void sendCapture(KLCaptureKind kind);
    // The request did not reach the helper: nothing waits for a result.
    void captureNotSent();
    void endCaptureWithoutResult();
    // Loaded with the first capture, kept as long as this object.
    platform::ScreenClearance &screenClearance();

    KLCaptureAndRecordProcessHandler &mProcess;
    std::optional<KLCaptureKind> mLastCaptureMode;
    bool mOptionKeyIsPressed = false;
    QPointer<QWidget> mAppWindow;
    std::unique_ptr<platform::ScreenClearance> mClearance;
    std::unique_ptr<platform::ScreenClearance::Watch> mLeaving;
};
