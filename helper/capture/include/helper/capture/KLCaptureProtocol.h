#pragma once

#include "helper/capture/KLCaptureWindowDelegate.h"

#include "shared/records/KLCaptureKind.h"

#include <QtGlobal>
#include <optional>

class KLCaptureProtocolDelegate;

// A capture mode: the interaction that turns one kind of capture into pictures,
// run by the capture controller, which receives the overlays' events for it
// and the mode's end. The operations with a body are optional; a mode
// overrides those it serves.
class KLCaptureProtocol : public KLCaptureWindowDelegate
{
public:
    // Starts the mode's interaction for the kind.
    virtual void performCaptureForMode(KLCaptureKind kind) = 0;
    // Abandons a capture still pending (a new capture replaces this one).
    virtual void resetProcess() = 0;
    // A count-down or a similar action runs.
    virtual bool isCaptureActionInProgress() const = 0;
    virtual KLCaptureProtocolDelegate *delegate() const = 0;
    virtual void setDelegate(KLCaptureProtocolDelegate *delegate) = 0;
    virtual bool isTimedMode() const = 0;
    virtual void setIsTimedMode(bool timed) = 0;

    virtual void cancel() {}
    virtual void capture() {}
    virtual void timedCapture() {}
    // The second step of a two-step capture.
    virtual void executeAction() {}
    // Tears the mode's windows down after the capture has ended.
    virtual void resetCaptureProcess() {}
    // The kind of capture the mode serves.
    virtual std::optional<KLCaptureKind> captureMode() const { return std::nullopt; }
    // Advances the marching ants of the selection by one step.
    virtual void marchingAntAnimation() {}
    // Finds again what lies under the pointer (a window below it may have
    // gone); a mode without a selection under the pointer has nothing to do.
    virtual void triggerMouseMovedEvent() {}
    // An event code the main application forwards.
    virtual void handleEvent(qint64) {}
};
