/*
 * Keeps the driver's virtual output device on the sound server: loads, resumes, unloads and
 * reloads it, sets its volumes, and reads its state. Operations get their connection from mixer(),
 * which keeps one open while an event handler is set and otherwise opens a new one at each call.
 * holdState freezes a snapshot that state() then repeats, and the calls that change something on
 * the server drop it first. The sample rate and channel map stay here, so a device loaded later
 * gets them too.
 */
#include "SonvexAudio/QFDeviceSink.h"

#include "platform/sound/SoundServer.h"

#include <QCoreApplication>

#include <utility>

namespace sonvexaudio {

namespace {

using platform::MixerDevice;
using platform::SoundDirection;
using platform::SoundMixer;

// One matching property is enough. firstRealOutput prefers such a device when the default output
// has to move.
bool isBuiltIn(const MixerDevice &sink)
{
    return sink.transport == platform::SoundTransport::BuiltIn || sink.formFactor == QLatin1String("internal")
        || sink.bus == QLatin1String("pci");
}


platform::Error noDevice()
{
    return platform::Error::make(platform::kSoundServerErrorDomain, platform::kSoundServerNoSuchDevice,
                                 QStringLiteral("the sound server has no device \u201c%1\u201d").arg(kDeviceName));
}

} // namespace

QFDeviceSink::QFDeviceSink() = default;

QFDeviceSink::~QFDeviceSink()
{
    // Clears the handler before the connection is destroyed, so that closing it cannot call back
    // into an owner that is going away.
    if (mMixer)
        mMixer->setEventHandler(nullptr);
}

// The pointer is borrowed and lasts only until the next call, which may replace the connection. An
// operation therefore calls this once and passes the mixer on to its helpers.
platform::Result<SoundMixer *> QFDeviceSink::mixer()
{
    // Without a watch each call has a connection of its own, so that it
    // reaches the server of now.
    if (!mMixer || mBroken || !mHandler) {
        mMixer.reset();
        mBroken = false;
        auto opened = platform::SoundServer::shared().openMixer();
        if (!opened)
            return opened.error();
        mMixer = std::move(opened).value();
        mMixer->setEventHandler(mHandler);
    }
    return mMixer.get();
}

// While a snapshot is already held, state() returns that one, so holding again does not refresh
// it.
void QFDeviceSink::holdState()
{
    mHeld = state();
}

// An unreachable server gives an empty state with serverAnswers false. A server that lacks the
// device gives serverAnswers true and no sink.
QFSinkState QFDeviceSink::state()
{
    if (mHeld)
        return *mHeld;
    const auto opened = mixer();
    return opened ? readState(**opened) : QFSinkState();
}

QFSinkState QFDeviceSink::readState(SoundMixer &mixer)
{
    QFSinkState state;
    const auto sinks = mixer.devices(SoundDirection::Output);
    if (!sinks) {
        mBroken = true; // its server went: the next call connects again
        return state;
    }
    state.serverAnswers = true;
    const MixerDevice *sink = SoundMixer::find(*sinks, kDeviceName);
    if (!sink)
        return state;
    state.sink = *sink;
    // The monitor and the streams are extras: if either query fails, its part stays empty and the
    // sink is still reported.
    if (const auto sources = mixer.devices(SoundDirection::Input); sources)
        if (const MixerDevice *monitor = SoundMixer::find(*sources, sink->monitor))
            state.monitor = *monitor;
    if (const auto streams = mixer.streams(); streams)
        for (const platform::PlayingStream &stream : *streams)
            if (stream.sink == sink->index)
                state.streams.append(stream);
    return state;
}

platform::Error QFDeviceSink::load(SoundMixer &mixer)
{
    const platform::VirtualSinkSettings settings { kDeviceName, kDeviceName, mSampleRate, QCoreApplication::applicationName(),
                                                   QCoreApplication::applicationPid(), mChannelMap };
    return mixer.loadVirtualSink(settings).error();
}

// Can be called in any state: a missing device is loaded, a suspended one resumed, and one that is
// already up left alone.
platform::Error QFDeviceSink::prepare()
{
    mHeld.reset();
    const auto opened = mixer();
    if (!opened)
        return opened.error();
    const auto sinks = (*opened)->devices(SoundDirection::Output);
    if (!sinks)
        return sinks.error();
    const MixerDevice *sink = SoundMixer::find(*sinks, kDeviceName);
    if (!sink)
        return load(**opened);
    if (sink->state == platform::MixerDeviceState::Suspended)
        return (*opened)->setDeviceSuspended(kDeviceName, false);
    return {};
}

// The default output is moved while the device still exists, then the device is unloaded. A failed
// move does not stop the unloading but is still returned, so an error here does not mean that the
// device stayed.
platform::Error QFDeviceSink::hide()
{
    mHeld.reset();
    const auto opened = mixer();
    if (!opened)
        return opened.error();
    // A default that cannot move (no other output) leaves the server to choose.
    const platform::Error moved = moveDefaultOffDevice(**opened);
    const platform::Error unloaded = (*opened)->unloadVirtualSink(kDeviceName);
    // A device that was already gone counts as unloaded.
    if (unloaded && unloaded.code() != platform::kSoundServerNoSuchDevice)
        return unloaded;
    return moved;
}

// Changes rate and channel map by unloading the sink and loading it anew. What the server forgets
// with the old sink, its role as default and its streams, is noted before and restored after. If
// going from 44100 to 96000 fails, 44100 is put back and loaded again, and the error for 96000 is
// returned.
platform::Error QFDeviceSink::reload(int sampleRate, QStringList channelMap)
{
    mHeld.reset();
    const auto opened = mixer();
    if (!opened)
        return opened.error();
    SoundMixer &server = **opened;
    // Uses readState, not state(): without a handler, state() would open a new connection and
    // destroy the one that server refers to.
    const QFSinkState before = readState(server);
    // With no sink found there is nothing to replace, and the new settings wait for the next load.
    if (!before.sink) {
        mSampleRate = sampleRate;
        mChannelMap = channelMap;
        return {};
    }
    const auto defaultSink = server.defaultSink();
    // Has to be read before the unloading, after which the default can no longer be this device.
    const bool wasDefault = defaultSink && *defaultSink == kDeviceName;
    if (const platform::Error unloaded = server.unloadVirtualSink(kDeviceName))
        return unloaded;
    const int oldRate = std::exchange(mSampleRate, sampleRate);
    const QStringList oldMap = std::exchange(mChannelMap, std::move(channelMap));
    const platform::Error loaded = load(server);
    if (loaded) {
        // Back as it was, so that the device is not lost.
        mSampleRate = oldRate;
        mChannelMap = oldMap;
        load(server).ignore("the first failure is the one reported");
    }
    if (wasDefault)
        server.setDefaultSink(kDeviceName).ignore("the default output is the server's choice when the device did not come back");
    // The server moved the streams to another sink as the old one went; they
    // keep their numbers.
    for (const platform::PlayingStream &stream : before.streams)
        server.moveStream(stream.index, kDeviceName).ignore("a stream that ended meanwhile is not moved");
    return loaded;
}

platform::Error QFDeviceSink::setVolumes(const QList<double> &volumes)
{
    mHeld.reset();
    const auto opened = mixer();
    return opened ? (*opened)->setDeviceVolumes(SoundDirection::Output, kDeviceName, volumes) : opened.error();
}

// Input means the device's monitor. Its name comes from the server, so it is looked up in a fresh
// state first.
platform::Error QFDeviceSink::setMuted(SoundDirection direction, bool muted)
{
    mHeld.reset();
    const auto opened = mixer();
    if (!opened)
        return opened.error();
    const QFSinkState now = readState(**opened);
    const std::optional<MixerDevice> &device = direction == SoundDirection::Output ? now.sink : now.monitor;
    if (!device)
        return noDevice();
    return (*opened)->setDeviceMuted(direction, device->name, muted);
}

// The server takes volumes, not amplitudes, so the value is converted and sent as a list of one.
platform::Error QFDeviceSink::setStreamAmplitude(quint32 stream, double amplitude)
{
    mHeld.reset();
    const auto opened = mixer();
    return opened ? (*opened)->setStreamVolumes(stream, { SoundMixer::volumeForAmplitude(amplitude) }) : opened.error();
}

// Setting a handler connects at once, so that events arrive before any other call is made. An
// empty handler ends the watch and closes the connection.
void QFDeviceSink::setEventHandler(SoundMixer::EventHandler handler)
{
    const bool starts = handler && !mHandler;
    mHandler = std::move(handler);
    if (starts)
        mMixer.reset(); // a watch starts on a connection of its own
    if (mHandler)
        mixer().error().ignore("without a server there is nothing to hear; the next call connects again");
    else
        mMixer.reset();
}

// A missing sink and a suspended one both count as hidden, matching prepare(), which loads the
// first and resumes the second.
bool QFDeviceSink::isVisible(const MixerDevice *sink)
{
    return sink && sink->state != platform::MixerDeviceState::Suspended;
}

bool QFDeviceSink::isVisible(const QList<MixerDevice> &sinks)
{
    return isVisible(SoundMixer::find(sinks, kDeviceName));
}

// The first built-in output wins even when others come before it: from this device, a USB one and
// a PCI one, the PCI one is chosen. Without a built-in output it is the first other one, and an
// empty name when this device stands alone.
QString QFDeviceSink::firstRealOutput(const QList<MixerDevice> &sinks)
{
    QString other;
    for (const MixerDevice &sink : sinks) {
        if (sink.name == kDeviceName)
            continue;
        if (isBuiltIn(sink))
            return sink.name;
        if (other.isEmpty())
            other = sink.name;
    }
    return other;
}

// Does nothing when the default is already another output, so the user's choice is kept.
platform::Error QFDeviceSink::moveDefaultOffDevice(SoundMixer &mixer)
{
    const auto current = mixer.defaultSink();
    if (!current)
        return current.error();
    if (*current != kDeviceName)
        return {};
    const auto sinks = mixer.devices(SoundDirection::Output);
    if (!sinks)
        return sinks.error();
    const QString real = firstRealOutput(*sinks);
    if (real.isEmpty())
        return platform::Error::make(platform::kSoundServerErrorDomain, platform::kSoundServerNoSuchDevice,
                                     QStringLiteral("the sound server has no other output"));
    return mixer.setDefaultSink(real);
}

} // namespace sonvexaudio
