#pragma once

#include <QString>

inline const QString kVirtualAudioDeviceName = QStringLiteral("SonvexAudio");

// The state of the virtual audio device as the sound server answers it. The
// device is an output device (a null sink) named "SonvexAudio" of the
// desktop's sound server: installed while the server offers it. The server
// offers every device to every application, so the device is hidden by
// suspending it (no sound passes through it) and offered again by resuming
// it. Nothing here needs administrator rights, and no device is made or
// removed. Earlier versions never installed a kernel extension on Linux.
class KLAudioDriverHandler
{
public:
    KLAudioDriverHandler() = delete;

    static bool isDriverInstalled();
    static bool isOldDriverInstalled() { return false; }
    static bool isKextInstalled() { return false; }
    // Resumes the device; true when it is installed and now offered.
    static bool prepare();
    static void hideSonvexDevice();
    // A device that cannot be read counts as not hidden.
    static bool isDriverHidden();
};
