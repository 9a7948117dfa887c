#pragma once

#include <QPointF>
#include <QRectF>
#include <QVariantMap>

// What the recording assistant tells the record controller, on the main thread.
class KLRecordingPanelDelegate
{
public:
    virtual ~KLRecordingPanelDelegate() = default;

    // The assistant's record button for an area (or a screen of several):
    // the assistant goes and the overlay comes.
    virtual void continueRecording() = 0;
    // The assistant's record button for the one screen: recorded at once.
    virtual void startRecording() = 0;
    // The count-down is to begin; false when the recording cannot start (the
    // user is told why): then no count-down runs.
    virtual bool willStartRecording() = 0;
    // The count-down has ended: record with these values (the assistant's,
    // with "RecordingDuration" and "captureSession" when set).
    virtual void didStartRecordingWithInfo(const QVariantMap &values) = 0;
    // Escape or the close button.
    virtual void cancelRecordingSession() = 0;
    // The computer-audio box asks for the virtual device: the session gives
    // way to the installer and comes back.
    virtual void abortRecordingSessionForDevicInstallRequest() = 0;
    virtual void windowWillMove() = 0;
    virtual void windowDidMove() = 0;
    // Desktop hiding was switched on or off: the covers go up or away.
    virtual void prepareDesktopHideSettings() {}
    // What the covers show has changed.
    virtual void changeDesktopHideSettings() {}
};
