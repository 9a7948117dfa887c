#pragma once

#include "QFCoreAudioKit/AudioDevice.h"

#include <QLoggingCategory>
#include <QString>

#include <optional>
#include <vector>

namespace platform {
class SoundDeviceDirectory;
struct SoundDevice;
} // namespace platform

Q_DECLARE_LOGGING_CATEGORY(lcCoreAudioKit)

// A device of the sound server in one direction, as the kit tells it.
struct KitDevice
{
    AudioDeviceID id = kAudioDeviceUnknown;
    QString name; // the server's description, else its name
    QString uid;  // the server's name
    quint32 channels = 0;
    double sampleRate = 0;
    quint32 transport = kAudioDeviceTransportTypeUnknown;
    std::optional<quint32> dataSource; // none without an active port
};

// The server's devices as kit devices, each call asking afresh, on a
// connection of its own or on the one given: the kit's numbers come from one
// table for the whole process, keyed by the server's names (a sink and its
// monitor share one number).
class KitDevices
{
public:
    // Null when no sound server answers; the directory is opened for the call.
    static std::unique_ptr<platform::SoundDeviceDirectory> openDirectory();

    static std::optional<std::vector<KitDevice>> devices(platform::SoundDeviceDirectory &directory, bool inputs);
    static std::optional<std::vector<KitDevice>> devices(bool inputs);
    static std::optional<KitDevice> device(AudioDeviceID id, bool inputs);
    static AudioDeviceID defaultOutput(platform::SoundDeviceDirectory &directory);
    static AudioDeviceID defaultInput(platform::SoundDeviceDirectory &directory);

    // The number of a device, given for the first time when it is asked.
    static AudioDeviceID numberOf(const platform::SoundDevice &device);

    // `name` in UTF-8 into `buffer` of `capacity` bytes, terminated and cut
    // at a whole character; nothing when capacity is 0.
    static void copyName(const QString &name, char *buffer, quint32 capacity);
};
