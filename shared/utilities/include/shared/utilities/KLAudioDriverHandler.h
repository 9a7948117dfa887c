#pragma once

#include "SonvexAudio/QFDeviceSink.h"
#include "platform/foundation/Error.h"

#include <QString>

inline const QString kVirtualAudioDeviceName = sonvexaudio::kDeviceName;

// The virtual audio device as the sound server has it, through the device's
// own library (driver/). The device is a null sink named "SonvexAudio" that
// this program loads into the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service) while it is needed and unloads again:
// nothing to install, no administrator rights, no restart. It is "installed"
// while a server answers that can load it, and "hidden" while it is not
// loaded or suspended. Its properties name the program and process that
// loaded it, so that a sink a killed program left behind is recognised.
// Earlier versions never installed a kernel extension on Linux.
class KLAudioDriverHandler
{
public:
    KLAudioDriverHandler() = delete;

    static bool isDriverInstalled();
    static bool isOldDriverInstalled() { return false; }
    static bool isKextInstalled() { return false; }
    // Loads the device for this process, or resumes it; true when it is
    // loaded and not suspended.
    static bool prepare();
    // As prepare(), with the server's reason when it fails.
    static platform::Error prepareDevice();
    // Moves the default output off the device and unloads it.
    static void hideSonvexDevice();
    // hideSonvexDevice() when this process loaded the device: a program that
    // quits leaves no device of its own behind.
    static void hideOwnDevice();
    // A device that cannot be read counts as hidden.
    static bool isDriverHidden();
};
