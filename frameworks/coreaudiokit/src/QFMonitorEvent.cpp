/*
 * Tracks a device's data source and runs a callback when an event has the type this object was
 * made for. qf_addDataSourceChangeListener reads the current source before it registers, so that
 * dataSourceObserved has a value to compare with.
 */
#include "QFCoreAudioKit/QFMonitorEvent.h"

#include "QFCoreAudioKit/QFAudioDeviceMonitor.h"

QFMonitorEvent::QFMonitorEvent(qint32 eventType)
    : mEventType(eventType)
{
}

QFAudioDeviceMonitor &QFMonitorEvent::monitor() const
{
    return mMonitor ? *mMonitor : QFAudioDeviceMonitor::sharedDeviceMonitor();
}

void QFMonitorEvent::handleEvent(qint32 type, AudioDeviceID device) const
{
    if (type == mEventType && mMonitorBlock)
        mMonitorBlock(type, device);
}

void QFMonitorEvent::takeDataSource(std::optional<quint32> source)
{
    mDataSource = source;
    // An empty optional never equals the constant, so an unreadable source gives type 0.
    mDataSourceType = source == kAudioDataSourceHeadphones ? 1 : 0;
}

void QFMonitorEvent::sv_updateDataSource()
{
    quint32 source = 0;
    const AudioStatus status = getDataSource(mDeviceId, false, 0, &source);
    takeDataSource(status == kAudioNoError ? std::optional<quint32>(source) : std::nullopt);
}

void QFMonitorEvent::dataSourceObserved(std::optional<quint32> source)
{
    if (source == mDataSource)
        return;
    // Stored before the callback runs, so a block that reads this object sees the new source.
    takeDataSource(source);
    handleEvent(DataSourceChanged, mDeviceId);
}

AudioStatus QFMonitorEvent::qf_addDataSourceChangeListener()
{
    sv_updateDataSource();
    return monitor().addDataSourceListener(this);
}

AudioStatus QFMonitorEvent::qf_removeDataSourceChangeListener()
{
    monitor().removeDataSourceListener(this);
    return kAudioNoError;
}
