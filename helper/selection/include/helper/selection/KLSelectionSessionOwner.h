#pragma once

#include <QList>

// What a capture selection session asks of the capture mode that runs it:
// its own windows (never offered as windows to capture) and the end of the
// selection. Main thread only.
class KLSelectionSessionOwner
{
public:
    virtual ~KLSelectionSessionOwner() = default;

    virtual QList<quint32> ownedWindowList() const = 0;
    // Return, keypad Enter or a double-click on a chosen shape.
    virtual void didTriggerCaptureAction() = 0;
    // Escape.
    virtual void didTriggerCancelCaptureSession() = 0;
    // The command panel's timed capture.
    virtual void didTriggerTimedCaptureAction() = 0;
    // Whether the command panel's capture waits for the count-down too.
    virtual bool isTimedFullScreenCapture() const = 0;
};
