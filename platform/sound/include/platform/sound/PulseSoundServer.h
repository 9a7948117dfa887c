#pragma once

#include "platform/sound/SoundServer.h"

namespace platform {

// The sound server through libpulse: PulseAudio, or PipeWire's PulseAudio
// service. Each call connects, asks and disconnects; no server is started
// for it.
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
};

} // namespace platform
