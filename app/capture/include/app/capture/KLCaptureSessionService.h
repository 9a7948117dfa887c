#pragma once

#include "app/capture/KLFullScreenExit.h"

#include "shared/appservices/KLService.h"
#include "shared/records/KLCaptureKind.h"

#include <QString>
#include <memory>

class KLCaptureAndRecordProcessHandler;

// The one way the main application's capture commands start a capture: the
// capture's kind goes to the helper through the process handler, after the main
// window has left full screen (an option-click captures in full screen).
// Registered under "CaptureSessionService". Main thread only.
class KLCaptureSessionService : public KLService
{
public:
    // The service of the registry; made and registered when there is none,
    // with the registry's "CaptureProcessService" as its process handler.
    static std::shared_ptr<KLCaptureSessionService> sessionHandler();

    inline static const QString kTimedCaptureKey = QStringLiteral("TimedCapture");
    inline static const QString kSelectionCaptureTypeKey = QStringLiteral("SelectionCaptureType");

    // The kinds of the full-screen and selection commands: timed full screen
    // while "TimedCapture" is on, else full screen; the area or window of
    // "SelectionCaptureType" (the rectangle when it names none).
    static KLCaptureKind fullScreenCaptureMode();
    static KLCaptureKind selectionCaptureMode();

    // source names the command that asked (for the logs).
    void captureWithMode(KLCaptureKind captureMode, const QString &source);

    KLCaptureKind captureMode() const { return mCaptureMode; }
    void setCaptureMode(KLCaptureKind mode) { mCaptureMode = mode; }
    // Held weakly, the registry's "CaptureProcessService" when none is set:
    // the registry entry decides the process handler's life.
    std::shared_ptr<KLCaptureAndRecordProcessHandler> captureProcessHandler() const;
    void setCaptureProcessHandler(const std::shared_ptr<KLCaptureAndRecordProcessHandler> &handler)
    {
        mCaptureProcessHandler = handler;
    }

private:
    void windowDidExitFullScreen();

    KLCaptureKind mCaptureMode = KLCaptureKind::FullScreen;
    std::weak_ptr<KLCaptureAndRecordProcessHandler> mCaptureProcessHandler;
    KLFullScreenExit mFullScreenExit;
};
