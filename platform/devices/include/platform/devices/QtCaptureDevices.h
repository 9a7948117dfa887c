#pragma once

#include "platform/devices/CaptureDevices.h"

namespace platform {

// The devices as Qt Multimedia lists them: cameras from its media back-end,
// sound inputs from the sound server (PulseAudio or PipeWire's PulseAudio
// service), without the monitors of its outputs. Every list is read anew.
class QtCaptureDevices : public CaptureDevices
{
public:
    // Why it cannot serve in this session; empty when it can.
    static QString unavailableReason();

    QString name() const override;
    Result<QList<CaptureDevice>> videoInputs() const override;
    Result<QList<CaptureDevice>> audioInputs() const override;
    void watch(QObject *context, std::function<void()> changed) override;
};

} // namespace platform
