#pragma once

#include "QFCaptureKit/QFCaptureDevice.h"

// The capture devices as the capture system finds them.
class QFCAPTUREKIT_EXPORT QFCaptureUtility
{
public:
    // The cameras attached now, as devices.
    static QList<QFPlatformDevice> videoCaptureDevices();
    // The sound sources (monitors of outputs left out), as devices.
    static QList<QFPlatformDevice> audioCaptureDevices();
    static bool hasAtleastOneVideoCaptureDevice();
    // Makes the device's fastest format (fastestFormat) its active one.
    static void configureVideoCaptureDeviceForHighFrameRate(QFPlatformDevice &device);
    // The input of the sound server's default source; none when it has none.
    static std::shared_ptr<QFCaptureDeviceInput> defaultAudioCaptureDeviceInput();
};
