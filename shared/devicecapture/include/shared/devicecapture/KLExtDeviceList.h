#pragma once

#include "shared/devicecapture/KLDeviceCaptureKeys.h"

#include "QFCaptureKit/QFCaptureDevice.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {
class SoundDeviceDirectory;
}

// The devices device capture offers, by type: 1 the sound server's sources
// (monitors of outputs left out), 2 the cameras, 4 phones attached by cable,
// which no Linux facility offers as a capture device (always empty). Kept
// current as devices come and go, each change posted on the default
// notification centre with the list as sender. Main thread only.
class KLExtDeviceList : public QObject
{
public:
    enum Type {
        kAudio = 1,
        kCamera = 2,
        kPhone = 4,
    };

    // The list of this process, made on first use.
    static KLExtDeviceList &externalDeviceList();
    // The next use makes the list anew, over the cameras and the sound server
    // of that moment (tests, which change them).
    static void resetExternalDeviceList();
    // A list of its own (tests; the process uses externalDeviceList()).
    KLExtDeviceList();
    ~KLExtDeviceList() override;

    // The ids of every sound source (sound-only devices), in the server's order.
    static QStringList audioOnlyDeviceIds();

    int deviceCountForType(int type) const;
    std::optional<QString> deviceNameAtIndex(int index, int type) const;
    std::optional<QString> deviceIdAtIndex(int index, int type) const;
    std::optional<QFPlatformDevice> deviceAtIndex(int index, int type) const;
    std::optional<QFPlatformDevice> deviceWithId(const QString &id, int type) const;
    int indexOfDeviceWithId(const QString &id, int type) const; // -1 when absent
    bool isDevice(const QString &id, int type) const { return indexOfDeviceWithId(id, type) >= 0; }
    // 1: the server's default source; 2: the first camera; none otherwise.
    std::optional<QString> defaultDeviceIdOfType(int type) const;

    // Lists the devices of the type anew, without notifications.
    void loadDevicesOfType(int type);

    // What changed from `previous` to `current` as the notifications to post:
    // for each device that went and each that came, its name, id and type.
    struct Change
    {
        QString notification;
        QString id;
        int type = 0;
        bool operator==(const Change &) const = default;
    };
    static QList<Change> changesOf(const QStringList &previous, const QStringList &current, int type);

private:
    const QList<QFPlatformDevice> *listOf(int type) const;
    void devicesChanged(int type);
    void post(const Change &change);

    QList<QFPlatformDevice> mAudioDevices;
    QList<QFPlatformDevice> mCameraDevices;
    QList<QFPlatformDevice> mPhoneDevices;
    std::unique_ptr<platform::SoundDeviceDirectory> mSoundDirectory;
};
