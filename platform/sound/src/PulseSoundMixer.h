#pragma once

#include "MainThreadDelivery.h"
#include "PulseThread.h"
#include "platform/sound/SoundMixer.h"

namespace platform {

// The mixer over a connection of its own: requests answered on the caller's
// thread, the server's subscription events (sinks, sources, sink inputs,
// the server) posted to the main thread.
class PulseSoundMixer : public SoundMixer
{
public:
    // The sink properties that name a virtual sink's owner.
    static constexpr const char *kOwnerProgramProperty = "pixmosa.owner.program";
    static constexpr const char *kOwnerProcessProperty = "pixmosa.owner.process";

    static Result<std::unique_ptr<SoundMixer>> open();
    ~PulseSoundMixer() override;

    Result<quint32> loadVirtualSink(const VirtualSinkSettings &settings) override;
    Error unloadVirtualSink(const QString &name) override;
    Result<QList<MixerDevice>> devices(SoundDirection direction) override;
    Result<QString> defaultSink() override;
    Error setDefaultSink(const QString &name) override;
    Error setDeviceSuspended(const QString &sink, bool suspended) override;
    Error setDeviceVolumes(SoundDirection direction, const QString &name, const QList<double> &volumes) override;
    Error setDeviceMuted(SoundDirection direction, const QString &name, bool muted) override;
    Result<QList<PlayingStream>> streams() override;
    Error moveStream(quint32 stream, const QString &sink) override;
    Error setStreamVolumes(quint32 stream, const QList<double> &volumes) override;
    Error setStreamMuted(quint32 stream, bool muted) override;
    void setEventHandler(EventHandler handler) override;

private:
    explicit PulseSoundMixer(std::unique_ptr<PulseThread> thread);
    // The module arguments of a null sink; empty when a setting cannot go
    // into them (a quote, a backslash, a name that is not a device name).
    static QByteArray nullSinkArguments(const VirtualSinkSettings &settings);
    static void subscriptionEvent(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *mixer);
    static void serverInfoArrived(pa_context *context, const pa_server_info *info, void *mixer);
    Error refused(const QString &what) const;
    // With the lock held: whether the operation ended with the server's success.
    bool waitForSuccess(pa_operation *operation, bool &success);
    Error requested(bool done, const QString &what) const;
    // With the lock held: whether the sink has left the server's list.
    bool sinkGone(const QByteArray &sinkName);
    Result<MixerDevice> device(SoundDirection direction, const QString &name);
    Result<PlayingStream> stream(quint32 index);

    MainThreadDelivery<SoundMixerEvent> mDelivery;
    QString mLastDefaultSink; // read and written on the server's thread
    std::unique_ptr<PulseThread> mThread;
};

} // namespace platform
