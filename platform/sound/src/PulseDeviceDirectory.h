#pragma once

#include "PulseThread.h"
#include "platform/sound/SoundDeviceDirectory.h"

#include <QMutex>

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
    // What reaches the main thread, shared with the posted events so that
    // those still on their way when the directory goes are dropped.
    struct Delivery
    {
        QMutex mutex;
        EventHandler handler;
        bool open = true;
    };

    explicit PulseDeviceDirectory(std::unique_ptr<PulseThread> thread);
    static void subscriptionEvent(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *directory);
    static void serverInfoArrived(pa_context *context, const pa_server_info *info, void *directory);
    void post(const SoundDeviceEvent &event);
    Error refused(const QString &what) const;

    std::shared_ptr<Delivery> mDelivery = std::make_shared<Delivery>();
    SoundDefaults mLastDefaults; // read and written on the server's thread
    // Last, so that its thread ends before the members above go.
    std::unique_ptr<PulseThread> mThread;
};

} // namespace platform
