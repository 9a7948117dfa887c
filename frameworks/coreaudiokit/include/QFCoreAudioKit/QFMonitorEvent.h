#pragma once

#include "QFCoreAudioKit/AudioDevice.h"

#include <functional>
#include <memory>
#include <optional>

class QFAudioDeviceMonitor;

// What a client of the device monitor wants to hear of, and its handler.
class QFCOREAUDIOKIT_EXPORT QFMonitorEvent : public std::enable_shared_from_this<QFMonitorEvent>
{
public:
    enum EventType : qint32 {
        DeviceConnected = 0,      // an output device came; the handler gets the new device
        DefaultOutputChanged = 1, // the handler gets the new default output device
        DataSourceChanged = 2,    // the data source of deviceId() changed; the handler gets it
        DeviceDisconnected = 3,   // an output device went; the handler gets the one that went
    };
    using MonitorBlock = std::function<void(qint32 eventType, AudioDeviceID device)>;

    explicit QFMonitorEvent(qint32 eventType);

    qint32 eventType() const { return mEventType; }
    AudioDeviceID deviceId() const { return mDeviceId; }
    void setDeviceId(AudioDeviceID device) { mDeviceId = device; }
    const MonitorBlock &monitorBlock() const { return mMonitorBlock; }
    void setMonitorBlock(MonitorBlock block) { mMonitorBlock = std::move(block); }
    // 1 while the device's output data source is headphones, else 0.
    qint32 dataSourceType() const { return mDataSourceType; }

    // Calls the handler when `type` is the event's own.
    void handleEvent(qint32 type, AudioDeviceID device) const;
    // Reads the device's data source into dataSourceType(); 0 when unreadable.
    void sv_updateDataSource();
    // Starts and ends watching the device's data source, through the monitor
    // the event was added to (the shared one before it is added); the status
    // of the device's query.
    AudioStatus qf_addDataSourceChangeListener();
    AudioStatus qf_removeDataSourceChangeListener();

private:
    friend class QFAudioDeviceMonitor;
    QFAudioDeviceMonitor &monitor() const;
    // The device's data source as the server now tells it (none: unreadable):
    // another one than before reaches the handler of a data source event.
    void dataSourceObserved(std::optional<quint32> source);
    void takeDataSource(std::optional<quint32> source);

    qint32 mEventType;
    AudioDeviceID mDeviceId = kAudioDeviceUnknown;
    MonitorBlock mMonitorBlock;
    qint32 mDataSourceType = 0;
    std::optional<quint32> mDataSource;
    QFAudioDeviceMonitor *mMonitor = nullptr;
};
