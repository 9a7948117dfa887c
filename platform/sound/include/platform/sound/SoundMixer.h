#pragma once

#include "platform/foundation/Error.h"
#include "platform/sound/SoundDevice.h"

#include <QList>
#include <QString>
#include <functional>

namespace platform {

// A virtual output device (a null sink) to load into the sound server: its
// sound is 32-bit float samples of two channels. The owner
// (program name and process id) goes into the sink's properties, so that a
// sink whose owner died is recognised later.
struct VirtualSinkSettings
{
    QString name;
    QString description;
    int sampleRate = 48000;
    QString ownerProgram;
    qint64 ownerProcess = 0;
    // Its two channels' positions as the server names them.
    QStringList channelMap { QStringLiteral("front-left"), QStringLiteral("front-right") };
};

// Whether sound passes through a device: running (a stream plays or
// records), idle (open, nothing passes) or suspended (closed).
enum class MixerDeviceState {
    Running,
    Idle,
    Suspended,
};

// A sink or source with what the mixer controls of it. Volumes are per
// channel, 1.0 the device's normal level, in the steps of the desktop's
// volume sliders (the server's own volume scale).
struct MixerDevice
{
    QString name;
    quint32 index = 0;
    SoundDirection direction = SoundDirection::Output;
    MixerDeviceState state = MixerDeviceState::Idle;
    int sampleRate = 0;
    // The channel positions as the server names them ("front-left" …).
    QStringList channelMap;
    QList<double> volumes;
    bool muted = false;
    // For a sink, its monitor source; for a monitor source, its sink.
    QString monitor;
    SoundTransport transport = SoundTransport::Unknown;
    QString bus;
    QString formFactor;
    // The owner of a virtual sink loaded with one; empty and 0 otherwise.
    QString ownerProgram;
    qint64 ownerProcess = 0;

    bool operator==(const MixerDevice &) const = default;
};

// A stream that plays into a sink (a sink input).
struct PlayingStream
{
    quint32 index = 0;
    quint32 sink = 0; // the sink's index
    qint64 processId = 0;
    QString applicationName;
    // The program's identifier as it gives it, else its executable's name.
    QString applicationId;
    QList<double> volumes;
    bool muted = false;
    // Paused by its program: it plays nothing now.
    bool corked = false;

    bool operator==(const PlayingStream &) const = default;
};

// A change the server reported.
struct SoundMixerEvent
{
    enum Kind {
        DeviceAdded,
        DeviceRemoved,
        DeviceChanged, // its state, volumes, mute
        StreamAdded,
        StreamRemoved,
        StreamChanged, // moved, its volumes, mute, corked
        DefaultsChanged,
    };

    Kind kind = DeviceChanged;
    SoundDirection direction = SoundDirection::Output; // of a device
    quint32 index = 0;                                 // of the device or stream; 0 for DefaultsChanged

    bool operator==(const SoundMixerEvent &) const = default;
};

// What the sound server mixes and where it sends it, on a connection of its
// own: virtual sinks loaded and unloaded, the default output read and set,
// the streams that play moved between sinks, and the volumes and mute of
// devices and streams. Calls wait for the server's answer (a few seconds at
// most) on the caller's thread; the server's reports arrive on the main
// thread for as long as the mixer lives. Any client of the login session may
// change the same things: the reports say when one did.
class SoundMixer
{
public:
    using EventHandler = std::function<void(const SoundMixerEvent &)>;

    virtual ~SoundMixer() = default;

    // Loads a null sink; its index. A name that is taken is refused.
    virtual Result<quint32> loadVirtualSink(const VirtualSinkSettings &settings) = 0;
    // Unloads a null sink with the module that made it; a sink of real
    // hardware is refused. Its streams go to another sink (the server's choice).
    virtual Error unloadVirtualSink(const QString &name) = 0;

    virtual Result<QList<MixerDevice>> devices(SoundDirection direction) = 0;
    virtual Result<QString> defaultSink() = 0;
    virtual Error setDefaultSink(const QString &name) = 0;
    virtual Error setDeviceSuspended(const QString &sink, bool suspended) = 0;
    // A list of one volume sets every channel.
    virtual Error setDeviceVolumes(SoundDirection direction, const QString &name, const QList<double> &volumes) = 0;
    virtual Error setDeviceMuted(SoundDirection direction, const QString &name, bool muted) = 0;

    virtual Result<QList<PlayingStream>> streams() = 0;
    virtual Error moveStream(quint32 stream, const QString &sink) = 0;
    virtual Error setStreamVolumes(quint32 stream, const QList<double> &volumes) = 0;
    virtual Error setStreamMuted(quint32 stream, bool muted) = 0;

    // Replaces the handler of the server's reports (none: reports are dropped).
    virtual void setEventHandler(EventHandler handler) = 0;

    // The sink of that name in a list, or nothing.
    static const MixerDevice *find(const QList<MixerDevice> &devices, const QString &name);
    // The volume that scales the samples by that factor, and back.
    static double volumeForAmplitude(double amplitude);
    static double amplitudeOfVolume(double volume);
};

} // namespace platform
