#pragma once

#include "QFCoreAudioKit/AudioDevice.h"

#include <QString>

#include <vector>

// The devices of the sound server with channels in one direction, as they
// were when the list was built, in the server's order. Built and used on one
// thread at a time by its owner.
class QFCOREAUDIOKIT_EXPORT AudioDeviceList
{
public:
    static constexpr int kNameCapacity = 64;

    // One device, read by position.
    struct Device
    {
        // The device's name, terminated, cut to fit.
        char mName[kNameCapacity] = {};
        AudioDeviceID mID = kAudioDeviceUnknown;
        QString mUID;
        qint32 mChannels = 0;
    };

    explicit AudioDeviceList(bool inputs);

    // Reads the server's devices again; empty when it cannot be read.
    void BuildList();
    const std::vector<Device> &GetList() const { return mDevices; }
    bool isInputs() const { return mInputs; }

    // 0 or null when no record matches.
    AudioDeviceID deviceIdForName(const char *name) const;
    const char *deviceNameForDeviceId(AudioDeviceID device) const;
    bool isDeviceExistsWithId(AudioDeviceID device) const;
    QString getDeviceUIDForDeviceWithId(AudioDeviceID device) const;
    // By the characters of the UID.
    AudioDeviceID getDeviceIdForDeviceWithUID(const QString &uid) const;
    // The device's transport (kAudioDeviceTransportType…), 0 when it cannot be read.
    quint32 transportType(AudioDeviceID device) const;
    // The first record's device, or the second's when the first sends its
    // sound over the network and a second exists; 0 for an empty list.
    AudioDeviceID getDefaultDeviceId() const;
    // The first device that is no virtual device (monitors, null and
    // loop-back devices), none sent over the network and no aggregate, nor
    // of unknown transport; the last one looked at when every one is; 0 for
    // an empty list.
    AudioDeviceID getFirstSupportedDeviceId() const;

private:
    const Device *find(AudioDeviceID device) const;

    bool mInputs;
    std::vector<Device> mDevices;
    std::vector<quint32> mTransports; // beside mDevices
};
