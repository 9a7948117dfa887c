#pragma once

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "QFCoreAudioKit/QFMonitorEvent.h"

#include <QMap>
#include <QString>

#include <memory>

namespace platform {
class SoundDeviceDirectory;
struct SoundDeviceEvent;
} // namespace platform

// The shared watcher of the sound server's devices: output devices connected
// and disconnected, the default output device changed, a device's data
// source changed (headphones plugged in). The server's reports are taken
// while any event of their kind is registered; handlers run on the main
// thread, on a copy of the registrations, so that a handler may unregister.
// Used on the main thread.
class QFCOREAUDIOKIT_EXPORT QFAudioDeviceMonitor
{
public:
    static QFAudioDeviceMonitor &sharedDeviceMonitor();

    QFAudioDeviceMonitor();
    ~QFAudioDeviceMonitor();
    QFAudioDeviceMonitor(const QFAudioDeviceMonitor &) = delete;
    QFAudioDeviceMonitor &operator=(const QFAudioDeviceMonitor &) = delete;

    void addDeviceMonitorEvent(const std::shared_ptr<QFMonitorEvent> &event, QFMonitorEvent::MonitorBlock handler);
    void removeDeviceMonitor(const std::shared_ptr<QFMonitorEvent> &event);
    // Leaves every registration as it is.
    void removeAllMonitorEvents() {}

    // Against the stored snapshot of the output devices: the first device of
    // a fresh list not in it, the first of it not in a fresh list; 0 for none.
    AudioDeviceID newlyConnectedDevice() const;
    AudioDeviceID disconnectedDevice() const;
    AudioDeviceID defaultOutputDevice() const;
    // From the snapshot, built first when there is none; a name compares
    // without regard to case.
    AudioDeviceID deviceIdForName(const QString &name);
    QString nameForDeviceId(AudioDeviceID device);
    QString deviceUIDForDeviceWithId(AudioDeviceID device);
    const AudioDeviceList &qf_audioDeviceList();

    // Whether the server's reports of each kind are taken (for the tests).
    bool isWatchingDevices() const { return mWatchesDevices; }
    bool isWatchingDefaultOutput() const { return mWatchesDefaultOutput; }

private:
    friend class QFMonitorEvent;

    void sv_loadOutputDeviceList();
    void sv_unloadOutputDeviceList();
    AudioStatus qf_addAudioHardwarePropertyDevicesListener();
    AudioStatus qf_addAudioHardwarePropertyDefaultOutputDeviceListener();
    AudioStatus qf_removeAudioHardwarePropertyDevicesListener();
    AudioStatus qf_removeAudioHardwarePropertyDefaultOutputDeviceListener();
    AudioStatus addDataSourceListener(QFMonitorEvent *event);
    void removeDataSourceListener(QFMonitorEvent *event);
    AudioStatus openDirectory();
    void closeDirectoryWhenIdle();
    void handleServerEvent(const platform::SoundDeviceEvent &event);
    void devicesChanged();
    void deliver(qint32 type, AudioDeviceID device);
    QList<std::shared_ptr<QFMonitorEvent>> registered(qint32 type) const;

    QMap<qint32, QList<std::shared_ptr<QFMonitorEvent>>> mDeviceMonitorList;
    std::unique_ptr<AudioDeviceList> mOutputDevices;
    std::unique_ptr<platform::SoundDeviceDirectory> mDirectory;
    bool mWatchesDevices = false;
    bool mWatchesDefaultOutput = false;
    QList<std::weak_ptr<QFMonitorEvent>> mDataSourceWatchers;
};
