#include "QFCoreAudioKit/QFAudioDeviceMonitor.h"

#include "KitDevices.h"
#include "platform/sound/SoundDeviceDirectory.h"

#include <algorithm>

QFAudioDeviceMonitor &QFAudioDeviceMonitor::sharedDeviceMonitor()
{
    static QFAudioDeviceMonitor monitor;
    return monitor;
}

QFAudioDeviceMonitor::QFAudioDeviceMonitor() = default;

QFAudioDeviceMonitor::~QFAudioDeviceMonitor() = default;

void QFAudioDeviceMonitor::addDeviceMonitorEvent(const std::shared_ptr<QFMonitorEvent> &event, QFMonitorEvent::MonitorBlock handler)
{
    if (!event)
        return;
    event->setMonitorBlock(std::move(handler));
    event->mMonitor = this;
    QList<std::shared_ptr<QFMonitorEvent>> &events = mDeviceMonitorList[event->eventType()];
    AudioStatus status = kAudioNoError;
    switch (event->eventType()) {
    case QFMonitorEvent::DeviceConnected:
    case QFMonitorEvent::DeviceDisconnected:
        if (events.isEmpty())
            status = qf_addAudioHardwarePropertyDevicesListener();
        break;
    case QFMonitorEvent::DefaultOutputChanged:
        if (events.isEmpty())
            status = qf_addAudioHardwarePropertyDefaultOutputDeviceListener();
        break;
    case QFMonitorEvent::DataSourceChanged:
        status = event->qf_addDataSourceChangeListener();
        break;
    default:
        break;
    }
    if (status != kAudioNoError)
        LogWarning("the sound server's changes are not watched (status %d)", int(status));
    events.append(event);
}

void QFAudioDeviceMonitor::removeDeviceMonitor(const std::shared_ptr<QFMonitorEvent> &event)
{
    if (!event)
        return;
    mDeviceMonitorList[event->eventType()].removeAll(event);
    switch (event->eventType()) {
    case QFMonitorEvent::DeviceConnected:
    case QFMonitorEvent::DeviceDisconnected:
        if (mDeviceMonitorList[QFMonitorEvent::DeviceConnected].isEmpty() && mDeviceMonitorList[QFMonitorEvent::DeviceDisconnected].isEmpty())
            qf_removeAudioHardwarePropertyDevicesListener();
        break;
    case QFMonitorEvent::DefaultOutputChanged:
        if (mDeviceMonitorList[QFMonitorEvent::DefaultOutputChanged].isEmpty())
            qf_removeAudioHardwarePropertyDefaultOutputDeviceListener();
        break;
    case QFMonitorEvent::DataSourceChanged:
        event->qf_removeDataSourceChangeListener();
        break;
    default:
        break;
    }
}

AudioStatus QFAudioDeviceMonitor::openDirectory()
{
    if (mDirectory)
        return kAudioNoError;
    mDirectory = KitDevices::openDirectory();
    if (!mDirectory)
        return kAudioHardwareNotRunningError;
    mDirectory->setEventHandler([this](const platform::SoundDeviceEvent &event) { handleServerEvent(event); });
    return kAudioNoError;
}

void QFAudioDeviceMonitor::closeDirectoryWhenIdle()
{
    if (!mWatchesDevices && !mWatchesDefaultOutput && mDataSourceWatchers.isEmpty())
        mDirectory.reset();
}

AudioStatus QFAudioDeviceMonitor::qf_addAudioHardwarePropertyDevicesListener()
{
    if (mWatchesDevices)
        return kAudioNoError;
    if (const AudioStatus status = openDirectory())
        return status;
    mWatchesDevices = true;
    sv_loadOutputDeviceList();
    return kAudioNoError;
}

AudioStatus QFAudioDeviceMonitor::qf_addAudioHardwarePropertyDefaultOutputDeviceListener()
{
    if (mWatchesDefaultOutput)
        return kAudioNoError;
    if (const AudioStatus status = openDirectory())
        return status;
    mWatchesDefaultOutput = true;
    return kAudioNoError;
}

AudioStatus QFAudioDeviceMonitor::qf_removeAudioHardwarePropertyDevicesListener()
{
    mWatchesDevices = false;
    closeDirectoryWhenIdle();
    return kAudioNoError;
}

AudioStatus QFAudioDeviceMonitor::qf_removeAudioHardwarePropertyDefaultOutputDeviceListener()
{
    mWatchesDefaultOutput = false;
    closeDirectoryWhenIdle();
    return kAudioNoError;
}

AudioStatus QFAudioDeviceMonitor::addDataSourceListener(QFMonitorEvent *event)
{
    if (const AudioStatus status = openDirectory())
        return status;
    mDataSourceWatchers.append(event->weak_from_this());
    return kAudioNoError;
}

void QFAudioDeviceMonitor::removeDataSourceListener(QFMonitorEvent *event)
{
    mDataSourceWatchers.removeIf([event](const std::weak_ptr<QFMonitorEvent> &watcher) {
        const std::shared_ptr<QFMonitorEvent> alive = watcher.lock();
        return !alive || alive.get() == event;
    });
    closeDirectoryWhenIdle();
}

void QFAudioDeviceMonitor::handleServerEvent(const platform::SoundDeviceEvent &event)
{
    switch (event.kind) {
    case platform::SoundDeviceEvent::DeviceAdded:
    case platform::SoundDeviceEvent::DeviceRemoved:
        if (mWatchesDevices && event.direction == platform::SoundDirection::Output)
            devicesChanged();
        break;
    case platform::SoundDeviceEvent::DefaultsChanged:
        if (mWatchesDefaultOutput)
            deliver(QFMonitorEvent::DefaultOutputChanged, defaultOutputDevice());
        break;
    case platform::SoundDeviceEvent::DeviceChanged:
        if (mDataSourceWatchers.isEmpty() || event.direction != platform::SoundDirection::Output)
            break;
        if (const auto outputs = KitDevices::devices(*mDirectory, false)) {
            for (const std::weak_ptr<QFMonitorEvent> &watcher : QList(mDataSourceWatchers)) {
                const std::shared_ptr<QFMonitorEvent> alive = watcher.lock();
                if (!alive)
                    continue;
                const auto device = std::find_if(outputs->begin(), outputs->end(), [&](const KitDevice &d) { return d.id == alive->deviceId(); });
                alive->dataSourceObserved(device == outputs->end() ? std::nullopt : device->dataSource);
            }
        }
        break;
    }
}

// One report tells of one device at most: a connection before a disconnection.
void QFAudioDeviceMonitor::devicesChanged()
{
    if (const AudioDeviceID connected = newlyConnectedDevice()) {
        sv_loadOutputDeviceList();
        deliver(QFMonitorEvent::DeviceConnected, connected);
    } else if (const AudioDeviceID disconnected = disconnectedDevice()) {
        sv_loadOutputDeviceList();
        deliver(QFMonitorEvent::DeviceDisconnected, disconnected);
    }
}

QList<std::shared_ptr<QFMonitorEvent>> QFAudioDeviceMonitor::registered(qint32 type) const
{
    return mDeviceMonitorList.value(type);
}

void QFAudioDeviceMonitor::deliver(qint32 type, AudioDeviceID device)
{
    // On a copy: a handler may unregister events.
    for (const std::shared_ptr<QFMonitorEvent> &event : registered(type))
        event->handleEvent(type, device);
}

AudioDeviceID QFAudioDeviceMonitor::newlyConnectedDevice() const
{
    const AudioDeviceList fresh(false);
    for (const AudioDeviceList::Device &device : fresh.GetList())
        if (device.mID != kAudioDeviceUnknown && !(mOutputDevices && mOutputDevices->isDeviceExistsWithId(device.mID)))
            return device.mID;
    return kAudioDeviceUnknown;
}

AudioDeviceID QFAudioDeviceMonitor::disconnectedDevice() const
{
    if (!mOutputDevices)
        return kAudioDeviceUnknown;
    const AudioDeviceList fresh(false);
    for (const AudioDeviceList::Device &device : mOutputDevices->GetList())
        if (device.mID != kAudioDeviceUnknown && !fresh.isDeviceExistsWithId(device.mID))
            return device.mID;
    return kAudioDeviceUnknown;
}

AudioDeviceID QFAudioDeviceMonitor::defaultOutputDevice() const
{
    if (mDirectory)
        return KitDevices::defaultOutput(*mDirectory);
    const std::unique_ptr<platform::SoundDeviceDirectory> directory = KitDevices::openDirectory();
    return directory ? KitDevices::defaultOutput(*directory) : kAudioDeviceUnknown;
}

const AudioDeviceList &QFAudioDeviceMonitor::qf_audioDeviceList()
{
    if (!mOutputDevices)
        sv_loadOutputDeviceList();
    return *mOutputDevices;
}

AudioDeviceID QFAudioDeviceMonitor::deviceIdForName(const QString &name)
{
    for (const AudioDeviceList::Device &device : qf_audioDeviceList().GetList())
        if (QString::fromUtf8(device.mName).compare(name, Qt::CaseInsensitive) == 0)
            return device.mID;
    return kAudioDeviceUnknown;
}

QString QFAudioDeviceMonitor::nameForDeviceId(AudioDeviceID device)
{
    const char *name = qf_audioDeviceList().deviceNameForDeviceId(device);
    return name ? QString::fromUtf8(name) : QString();
}

QString QFAudioDeviceMonitor::deviceUIDForDeviceWithId(AudioDeviceID device)
{
    return qf_audioDeviceList().getDeviceUIDForDeviceWithId(device);
}

void QFAudioDeviceMonitor::sv_loadOutputDeviceList()
{
    mOutputDevices = std::make_unique<AudioDeviceList>(false);
}

void QFAudioDeviceMonitor::sv_unloadOutputDeviceList()
{
    mOutputDevices.reset();
}
