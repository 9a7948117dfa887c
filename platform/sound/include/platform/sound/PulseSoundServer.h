#pragma once

#include "platform/sound/SoundServer.h"

namespace platform {

// The sound server through libpulse: PulseAudio, or PipeWire's PulseAudio
// service. Each call connects, asks and disconnects; a directory and a
// capture stream keep a connection of their own on a thread of their own
// (libpulse's threaded main loop). No server is started for it.
class PulseSoundServer : public SoundServer
{
public:
    static constexpr int kTimeoutMs = 3000;

    // Why no server answers in this session; empty when one does.
    static QString unavailableReason();

    Result<QList<OutputDevice>> outputDevices() override;
    Error setOutputDeviceSuspended(const QString &name, bool suspended) override;
    Error removeOutputDevice(const QString &name) override;
    Error playSound(const Sound &sound) override;
    Result<std::unique_ptr<SoundDeviceDirectory>> openDeviceDirectory() override;
    Result<std::unique_ptr<SoundMixer>> openMixer() override;
    Result<std::unique_ptr<SoundCaptureStream>> openCaptureStream(const SoundCaptureSettings &settings,
                                                                  SoundCaptureStream::BufferHandler buffers,
                                                                  SoundCaptureStream::FailureHandler failure) override;
    Result<std::unique_ptr<SoundPlaybackStream>> openPlaybackStream(const SoundPlaybackSettings &settings,
                                                                    SoundPlaybackStream::RenderHandler render,
                                                                    SoundPlaybackStream::FailureHandler failure) override;
};

} // namespace platform
