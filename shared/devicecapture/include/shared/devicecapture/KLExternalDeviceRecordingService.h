#pragma once

#include "shared/appservices/KLService.h"

#include <functional>

// The running device-capture session of the main window, as the program's
// "ExternalDeviceSessionService": how the helper's status menu, the
// application's menu and its quit stop or cancel its recording.
class KLExternalDeviceRecordingService : public KLService
{
public:
    // Stops the recording; the handler hears true once its end was handled.
    virtual void finalizeRecordingWithCompletionHandler(std::function<void(bool)> handler) = 0;
    // Stops the recording and discards it.
    virtual void canceDeviceRecording() = 0;
    // Whole seconds recorded so far.
    virtual unsigned deviceRecordDuration() const = 0;
    virtual bool isRecording() const = 0;
};
