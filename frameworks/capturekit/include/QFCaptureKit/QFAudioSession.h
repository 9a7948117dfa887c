#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"

#include <atomic>

// The process's one audio session of the camera framework: a count its
// clients keep of how many of them have registered, which the framework
// itself does not read.
class QFCAPTUREKIT_EXPORT QFAudioSession
{
public:
    static QFAudioSession &sharedSession();

    unsigned registeredCount() const { return mRegisteredCount; }
    void setRegisteredCount(unsigned count) { mRegisteredCount = count; }

private:
    QFAudioSession() = default;

    std::atomic<unsigned> mRegisteredCount = 0;
};
