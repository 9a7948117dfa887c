#pragma once

#include "QFCaptureKit/QFCaptureDevice.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {
class SoundDeviceDirectory;
}

inline const QString kWebCamConnectionNotification = QStringLiteral("WebCamConnectionNotification");
inline const QString kWebCamDisconnectionNotification = QStringLiteral("WebCamDisconnectionNotification");
inline const QString kWebCamDeviceId = QStringLiteral("WebCamDeviceId");
inline const QString kWebCamDeviceType = QStringLiteral("WebCamDeviceType");
inline const QString kMicrophoneConnectionNotification = QStringLiteral("MicrophoneConnectionNotification");
inline const QString kMicrophoneDisconnectionNotification = QStringLiteral("MicrophoneDisconnectionNotification");
inline const QString kMicrophoneDeviceId = QStringLiteral("MicrophoneDeviceId");
inline const QString kActiveWebCamChangedNotification = QStringLiteral("ActibeWebCamChangedNotification");
inline const QString kActiveMicrophoneChangedNotification = QStringLiteral("ActibeMicrophoneChangedNotification");
inline const QString kSelectedWebCamDeviceId = QStringLiteral("SelectedWebCamDeviceId");
inline const QString kSelectedMicrophoneDeviceId = QStringLiteral("SelectedMicrophoneDeviceId");
inline const QString kDefaultWebCamName = QStringLiteral("WebCam");
inline const QString kNoWebCamName = QStringLiteral("No Webcam connected");
inline const QString kDefaultMicrophoneName = QStringLiteral("Microphone");
inline const QString kNoMicrophoneName = QStringLiteral("No Microphone connected");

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
