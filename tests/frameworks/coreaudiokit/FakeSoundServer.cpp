/*
 * Gives out device directories that read the lists the test holds and pass on the events it
 * reports. A directory adds a slot to the shared handler list when it is made and empties that
 * slot when it goes, while report() calls the slots still filled.
 */
#include "FakeSoundServer.h"

namespace {

class FakeDirectory : public platform::SoundDeviceDirectory
{
public:
    explicit FakeDirectory(std::shared_ptr<FakeSoundServer::Devices> devices) : mDevices(std::move(devices))
    {
        // The slot looks up mHandler at the time of the event, so a handler set or replaced after
        // opening is reached, and an event before that is dropped.
        mDevices->handlers.append([this](const platform::SoundDeviceEvent &event) {
            if (mHandler)
                mHandler(event);
        });
        mSlot = mDevices->handlers.size() - 1;
    }
    // The slot is emptied, not removed: removal would shift the indexes that later directories
    // keep in mSlot.
    ~FakeDirectory() override { mDevices->handlers[mSlot] = nullptr; }

    platform::Result<QList<platform::SoundDevice>> devices(platform::SoundDirection direction) override
    {
        return direction == platform::SoundDirection::Output ? mDevices->outputs : mDevices->inputs;
    }
    platform::Result<platform::SoundDefaults> defaults() override { return mDevices->defaults; }
    void setEventHandler(EventHandler handler) override { mHandler = std::move(handler); }

private:
    std::shared_ptr<FakeSoundServer::Devices> mDevices;
    qsizetype mSlot = 0;
    EventHandler mHandler;
};

} // namespace

platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> FakeSoundServer::openDeviceDirectory()
{
    return std::unique_ptr<platform::SoundDeviceDirectory>(std::make_unique<FakeDirectory>(mDevices));
}

void FakeSoundServer::report(Devices &devices, const platform::SoundDeviceEvent &event)
{
    // The loop walks a copy, so a handler that opens another directory can append to the list
    // without upsetting the iteration; the new directory does not get this event.
    for (const platform::SoundDeviceDirectory::EventHandler &handler : QList(devices.handlers))
        if (handler)
            handler(event);
}

platform::SoundDevice fakeDevice(const QString &name, const QString &description, platform::SoundDirection direction,
                                 platform::SoundTransport transport, int channels)
{
    platform::SoundDevice device;
    device.name = name;
    device.description = description;
    device.direction = direction;
    device.transport = transport;
    device.channels = channels;
    device.sampleRate = 48000;
    device.isMonitor = name.endsWith(QLatin1String(".monitor"));
    // The suffix has eight characters, so "SonvexAudio.monitor" becomes a monitor of
    // "SonvexAudio".
    if (device.isMonitor)
        device.monitorOf = name.chopped(8);
    return device;
}
