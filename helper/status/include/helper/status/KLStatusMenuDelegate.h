#pragma once

#include "shared/records/KLCaptureKind.h"
#include "shared/records/KLRecordRequest.h"

#include <QtGlobal>

// What the status menus ask of the helper's application delegate, and what
// their items do while the main application is away.
class KLStatusMenuDelegate
{
public:
    virtual ~KLStatusMenuDelegate() = default;

    // Whether the menus may act: false in the first seconds of hot-key handling.
    virtual bool appEnabled() const = 0;
    // The recorder installs the virtual audio device.
    virtual bool isDeviceInstallationInProgress() const = 0;
    // Whether this program has a screen recorder.
    virtual bool canRecordScreen() const = 0;

    // Keeps the application in front, to give it the keyboard back after the
    // capture: one of this suite's own programs too when asked.
    virtual void rememberActiveApplication(bool evenTheSuitesOwn) = 0;
    // Starts a capture here, also while the main application is linked (it is
    // told, and keeps its windows up when keepWindows).
    virtual void startCapture(KLCaptureKind kind, bool keepWindows) = 0;
    // Points the recording at a new document of the library, then starts it.
    virtual void startRecordingIntoLibrary(KLRecordKind kind) = 0;
    virtual void quitHelper() = 0;
    virtual void stopAndSaveRecording() = 0;
    virtual void pauseRecording() = 0;
    virtual void resumeRecording() = 0;
    virtual void cancelRecording() = 0;
};
