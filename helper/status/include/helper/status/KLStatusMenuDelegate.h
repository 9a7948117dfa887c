#pragma once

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
    virtual void startCapture(qint32 captureId) = 0;
    // Points the recording at a new document of the library, then starts it.
    virtual void startRecordingIntoLibrary(qint32 recordId) = 0;
    virtual void quitHelper() = 0;
    virtual void stopAndSaveRecording() = 0;
    virtual void pauseOrResumeRecordingTemp(qint32 tag) = 0;
    virtual void cancelRecording() = 0;
};
