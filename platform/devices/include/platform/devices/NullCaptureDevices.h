#pragma once

#include "platform/devices/CaptureDevices.h"

namespace platform {

// The devices of a session where no back-end can list them: every list
// answers kCaptureDevicesUnavailable with the reason it was given, and
// nothing is ever attached.
class NullCaptureDevices : public CaptureDevices
{
public:
    explicit NullCaptureDevices(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    Result<QList<CaptureDevice>> videoInputs() const override;
    Result<QList<CaptureDevice>> audioInputs() const override;
    void watch(QObject *context, std::function<void()> changed) override;

private:
    Error unavailable() const;

    QString mReason;
};

} // namespace platform
