/*
 * Declares a sound server for tests that can do one thing, list devices, together with a helper
 * that fills in a device. The test, the server and its directories share one Devices object, so a
 * change made by the test shows at the next query without a new server. A change is not announced
 * by itself; the test calls report() for that.
 */
#pragma once

#include "platform/sound/SoundServer.h"

#include <QList>

#include <memory>

// A sound server whose devices the test lays out: its directories list them
// and carry the reports the test sends. Everything else is refused.
class FakeSoundServer : public platform::SoundServer
{
public:
    // Plain data without a lock: the test must not change it while another thread queries or
    // reports.
    struct Devices
    {
        QList<platform::SoundDevice> outputs;
        QList<platform::SoundDevice> inputs;
        platform::SoundDefaults defaults;
        // One slot for each directory opened so far. A closed directory leaves an empty function
        // behind, so check a slot before calling it.
        QList<platform::SoundDeviceDirectory::EventHandler> handlers;
    };

    // Shared ownership keeps the lists alive even when the test drops its own pointer first.
    explicit FakeSoundServer(std::shared_ptr<Devices> devices) : mDevices(std::move(devices)) {}

    // Sends a report to every open directory, as the server would.
    static void report(Devices &devices, const platform::SoundDeviceEvent &event);

    platform::Result<QList<platform::OutputDevice>> outputDevices() override { return refused(); }
    platform::Error setOutputDeviceSuspended(const QString &, bool) override { return refused(); }
    platform::Error removeOutputDevice(const QString &) override { return refused(); }
    platform::Error playSound(const platform::Sound &) override { return refused(); }
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> openDeviceDirectory() override;
    platform::Result<std::unique_ptr<platform::SoundMixer>> openMixer() override { return refused(); }
    platform::Result<std::unique_ptr<platform::SoundCaptureStream>> openCaptureStream(const platform::SoundCaptureSettings &,
                                                                                      platform::SoundCaptureStream::BufferHandler,
                                                                                      platform::SoundCaptureStream::FailureHandler) override
    {
        return refused();
    }
    platform::Result<std::unique_ptr<platform::SoundPlaybackStream>> openPlaybackStream(const platform::SoundPlaybackSettings &,
                                                                                        platform::SoundPlaybackStream::RenderHandler,
                                                                                        platform::SoundPlaybackStream::FailureHandler) override
    {
        return refused();
    }

private:
    // Returns a plain Error, which converts to the Result types too, so the refusing methods can
    // share it whatever they return.
    static platform::Error refused()
    {
        return platform::Error::make(platform::kSoundServerErrorDomain, platform::kSoundServerRefused, QStringLiteral("a test's server"));
    }

    std::shared_ptr<Devices> mDevices;
};

// A device as the fake server lists it.
platform::SoundDevice fakeDevice(const QString &name, const QString &description, platform::SoundDirection direction,
                                 platform::SoundTransport transport, int channels = 2);
