#pragma once

#include "MainThreadDelivery.h"
#include "PulseThread.h"
#include "platform/sound/SoundDeviceDirectory.h"

namespace platform {

// The directory over a connection of its own: lists asked afresh, and the
// server's subscription events (sinks, sources, the server) posted to the
// main thread.
class PulseDeviceDirectory : public SoundDeviceDirectory
{
public:
    static Result<std::unique_ptr<SoundDeviceDirectory>> open();
    ~PulseDeviceDirectory() override;

    Result<QList<SoundDevice>> devices(SoundDirection direction) override;
    Result<SoundDefaults> defaults() override;
    void setEventHandler(EventHandler handler) override;

private:
    explicit PulseDeviceDirectory(std::unique_ptr<PulseThread> thread);
    static void subscriptionEvent(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *directory);
    static void serverInfoArrived(pa_context *context, const pa_server_info *info, void *directory);
    Error refused(const QString &what) const;

    MainThreadDelivery<SoundDeviceEvent> mDelivery;
    SoundDefaults mLastDefaults; // read and written on the server's thread
    // Last, so that its thread ends before the members above go.
    std::unique_ptr<PulseThread> mThread;
};

} // namespace platform
