/*
 * Reads and changes the server's devices and playing streams over one connection, and posts its
 * events through mDelivery. A request takes the lock, starts a libpulse operation and waits while
 * a callback fills a local of the waiting method. Requests that change something also need the
 * server's success flag, which waitForSuccess and requested turn into an Error. Lookups by name or
 * index list everything afresh and drop the lock before the change takes it, so a device can
 * vanish in between and the request is then refused. Only the default sink's name is kept, to tell
 * real changes from other server events.
 */
#include "PulseSoundMixer.h"

#include "PulseDevices.h"
#include "platform/sound/SoundServer.h"

#include <QThread>

#include <cmath>

namespace platform {

namespace {

// PA_VOLUME_NORM is full volume, so 65536 becomes 1.0 and 32768 becomes 0.5. This is the server's
// own volume scale, not a factor on the samples; values above 1.0 are amplified.
QList<double> volumesOf(const pa_cvolume &volume)
{
    QList<double> volumes;
    for (int channel = 0; channel < volume.channels; ++channel)
        volumes.append(double(volume.values[channel]) / PA_VOLUME_NORM);
    return volumes;
}

// The volumes for that many channels; one volume serves every channel.
std::optional<pa_cvolume> serverVolume(const QList<double> &volumes, int channels)
{
    // The limit is tested before anything is written, since the values array of pa_cvolume has
    // room for PA_CHANNELS_MAX channels. An empty list fits no channel count and is turned down
    // here too.
    if (channels < 1 || channels > int(PA_CHANNELS_MAX) || (volumes.size() != 1 && volumes.size() != channels))
        return std::nullopt;
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    volume.channels = uint8_t(channels);
    for (int channel = 0; channel < channels; ++channel) {
        const double value = volumes.size() == 1 ? volumes.first() : volumes.at(channel);
        // NaN is not less than zero, so the sign test alone would let it through to the rounding.
        if (!std::isfinite(value) || value < 0)
            return std::nullopt;
        // Capped as a double before the conversion, so that a huge value cannot overflow the
        // integer: 0.5 gives 32768, 1.5 gives 98304, and 1e9 ends at PA_VOLUME_MAX.
        volume.values[channel] = pa_volume_t(std::lround(qMin(value * PA_VOLUME_NORM, double(PA_VOLUME_MAX))));
    }
    return volume;
}

// Gives names such as "front-left", one for each channel, so the list's size is also the channel
// count that setDeviceVolumes checks against.
QStringList channelNames(const pa_channel_map &map)
{
    QStringList names;
    for (int channel = 0; channel < map.channels; ++channel)
        names.append(QString::fromUtf8(pa_channel_position_to_string(map.map[channel])));
    return names;
}

// The fields that pa_sink_info and pa_source_info share by name; the structs have no common base,
// hence the template. State and monitor are left to fromSink and fromSource, as their constants
// and fields differ.
template<typename Info>
MixerDevice mixerDevice(const Info &info, SoundDirection direction, bool isMonitor)
{
    MixerDevice device;
    device.name = QString::fromUtf8(info.name);
    device.index = info.index;
    device.direction = direction;
    device.sampleRate = int(info.sample_spec.rate);
    device.channelMap = channelNames(info.channel_map);
    device.volumes = volumesOf(info.volume);
    device.muted = info.mute != 0;
    device.transport = PulseDevices::transport(info.driver, info.proplist, isMonitor);
    device.bus = PulseDevices::property(info.proplist, PA_PROP_DEVICE_BUS);
    device.formFactor = PulseDevices::property(info.proplist, PA_PROP_DEVICE_FORM_FACTOR);
    // These two properties are the ones nullSinkArguments writes into a virtual sink, read back
    // here. On a device without them the program is empty and the process is 0, because toLongLong
    // gives 0 for text that is no number.
    device.ownerProgram = PulseDevices::property(info.proplist, PulseSoundMixer::kOwnerProgramProperty);
    device.ownerProcess = PulseDevices::property(info.proplist, PulseSoundMixer::kOwnerProcessProperty).toLongLong();
    return device;
}

MixerDevice fromSink(const pa_sink_info &info)
{
    MixerDevice device = mixerDevice(info, SoundDirection::Output, false);
    // Whatever is neither running nor suspended counts as idle, the server's invalid state
    // included.
    device.state = info.state == PA_SINK_RUNNING ? MixerDeviceState::Running
        : info.state == PA_SINK_SUSPENDED        ? MixerDeviceState::Suspended
                                                 : MixerDeviceState::Idle;
    device.monitor = QString::fromUtf8(info.monitor_source_name ? info.monitor_source_name : "");
    return device;
}

MixerDevice fromSource(const pa_source_info &info)
{
    const bool isMonitor = info.monitor_of_sink != PA_INVALID_INDEX;
    MixerDevice device = mixerDevice(info, SoundDirection::Input, isMonitor);
    device.state = info.state == PA_SOURCE_RUNNING ? MixerDeviceState::Running
        : info.state == PA_SOURCE_SUSPENDED        ? MixerDeviceState::Suspended
                                                   : MixerDeviceState::Idle;
    // The monitor field points both ways: on a sink it names the source that listens to it, on a
    // monitor source the sink it listens to. On an ordinary source it stays unset.
    if (isMonitor)
        device.monitor = QString::fromUtf8(info.monitor_of_sink_name ? info.monitor_of_sink_name : "");
    return device;
}

PlayingStream fromSinkInput(const pa_sink_input_info &info)
{
    PlayingStream stream;
    stream.index = info.index;
    stream.sink = info.sink;
    // Sent by the client as text; a missing or unreadable number becomes 0, so 0 means an unknown
    // process.
    stream.processId = PulseDevices::property(info.proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong();
    stream.applicationName = PulseDevices::property(info.proplist, PA_PROP_APPLICATION_NAME);
    stream.applicationId = PulseDevices::property(info.proplist, PA_PROP_APPLICATION_ID);
    // A client that sends no application id is known by the name of its program file instead.
    if (stream.applicationId.isEmpty())
        stream.applicationId = PulseDevices::property(info.proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    stream.volumes = volumesOf(info.volume);
    stream.muted = info.mute != 0;
    // Corked means paused at the client's wish: the stream still exists and is listed, but takes
    // no samples.
    stream.corked = info.corked != 0;
    return stream;
}

struct MixerDeviceList
{
    QList<MixerDevice> devices;
};

// The list ends with a call that has endOfList set and no info; a failed listing ends with a
// negative value there, which this test skips as well.
void appendSink(pa_context *, const pa_sink_info *info, int endOfList, void *list)
{
    if (!endOfList && info)
        static_cast<MixerDeviceList *>(list)->devices.append(fromSink(*info));
}

void appendSource(pa_context *, const pa_source_info *info, int endOfList, void *list)
{
    if (!endOfList && info)
        static_cast<MixerDeviceList *>(list)->devices.append(fromSource(*info));
}

void appendSinkInput(pa_context *, const pa_sink_input_info *info, int endOfList, void *list)
{
    if (!endOfList && info)
        static_cast<QList<PlayingStream> *>(list)->append(fromSinkInput(*info));
}

// The module that made a sink, when a virtual sink of a module made it.
struct SinkModule
{
    // Stays false when no description arrived, which is how unloadVirtualSink and sinkGone
    // recognise a sink that does not exist.
    bool found = false;
    // The server gives the same invalid index for a sink that belongs to no module, so such a sink
    // cannot be unloaded.
    quint32 module = PA_INVALID_INDEX;
    bool isVirtual = false;
};

// Runs on the connection's thread while the caller waits, and keeps plain values only, because
// info is gone once the callback returns.
void noteSinkModule(pa_context *, const pa_sink_info *info, int endOfList, void *owner)
{
    if (endOfList || !info)
        return;
    auto *sink = static_cast<SinkModule *>(owner);
    sink->found = true;
    sink->module = info->owner_module;
    sink->isVirtual = PulseDevices::transport(info->driver, info->proplist, false) == SoundTransport::Virtual;
}

// Null info leaves the name alone, and serverInfoArrived counts on that. A server without a
// default sink gives an empty name.
void noteDefaultSink(pa_context *, const pa_server_info *info, void *name)
{
    if (info)
        *static_cast<QString *>(name) = QString::fromUtf8(info->default_sink_name ? info->default_sink_name : "");
}

// An operation also completes when the server refuses it; this flag is what tells the two apart.
void noteRequestDone(pa_context *, int success, void *flag)
{
    *static_cast<bool *>(flag) = success != 0;
}

// A load that failed reports PA_INVALID_INDEX here, so loadVirtualSink checks the value as well as
// the wait.
void noteModule(pa_context *, uint32_t index, void *module)
{
    *static_cast<quint32 *>(module) = index;
}

// A text that goes into the module's arguments inside quotes.
bool isQuotable(const QString &text)
{
    // The properties stand in single quotes and the texts inside them in double quotes, so either
    // quote or a backslash would end or alter the quoting and change the arguments that follow.
    return !text.contains(u'"') && !text.contains(u'\'') && !text.contains(u'\\');
}

// Two positions the server knows by these names.
bool isChannelMap(const QStringList &positions)
{
    // Exactly two, because nullSinkArguments asks for channels=2.
    if (positions.size() != 2)
        return false;
    // Takes single positions only: "front-left" passes, while a layout name such as "stereo" or
    // two names in one string do not.
    for (const QString &position : positions)
        if (pa_channel_position_from_string(position.toUtf8().constData()) == PA_CHANNEL_POSITION_INVALID)
            return false;
    return true;
}

Error noDeviceNamed(const QString &name)
{
    return Error::make(kSoundServerErrorDomain, kSoundServerNoSuchDevice,
                       QStringLiteral("the sound server has no device \u201c%1\u201d").arg(name));
}

} // namespace

PulseSoundMixer::PulseSoundMixer(std::unique_ptr<PulseThread> thread)
    : mThread(std::move(thread))
{
}

Result<std::unique_ptr<SoundMixer>> PulseSoundMixer::open()
{
    Result<std::unique_ptr<PulseThread>> thread = PulseThread::connect(QStringLiteral("Pixmosa mixer"));
    if (!thread)
        return thread.error();
    std::unique_ptr<PulseSoundMixer> mixer(new PulseSoundMixer(std::move(thread).value()));
    // Held until the method returns, so that no event is handled before the default sink is known.
    // It is declared after mixer, so an error return releases it before the destructor locks
    // again.
    const PulseThread::Lock lock(*mixer->mThread);
    pa_context *context = mixer->mThread->context();
    // In place before the subscription starts, so the first event already finds its handler.
    pa_context_set_subscribe_callback(context, &PulseSoundMixer::subscriptionEvent, mixer.get());
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SINK_INPUT
                                             | PA_SUBSCRIPTION_MASK_SERVER);
    // The server info gives mLastDefaultSink its first value; otherwise the first server event
    // would be taken for a change of the default.
    if (!mixer->mThread->wait(pa_context_subscribe(context, mask, nullptr, nullptr))
        || !mixer->mThread->wait(pa_context_get_server_info(context, &noteDefaultSink, &mixer->mLastDefaultSink)))
        return mixer->refused(QStringLiteral("the sound server does not report its changes"));
    return std::unique_ptr<SoundMixer>(std::move(mixer));
}

PulseSoundMixer::~PulseSoundMixer()
{
    // Closed before the lock is taken, so nothing more is delivered while the callback is being
    // removed. The callback holds a bare pointer to this mixer and must be gone before the members
    // are.
    mDelivery.close();
    const PulseThread::Lock lock(*mThread);
    pa_context_set_subscribe_callback(mThread->context(), nullptr, nullptr);
}

Error PulseSoundMixer::refused(const QString &what) const
{
    return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("%1: %2").arg(what, mThread->lastError()));
}

// Call it with the lock held since before the operation was started: the flag is reset here, and a
// callback that ran earlier would have its answer overwritten. True needs both a completed
// operation and the server's consent.
bool PulseSoundMixer::waitForSuccess(pa_operation *operation, bool &success)
{
    success = false;
    return mThread->wait(operation) && success;
}

// The text must follow on from "did not", as in "remove" or "move stream 7 to". Keep the lock
// while calling, since refused reads the connection's last error.
Error PulseSoundMixer::requested(bool done, const QString &what) const
{
    return done ? Error() : refused(QStringLiteral("the sound server did not %1").arg(what));
}

// Builds the argument line for module-null-sink, or returns an empty array when a setting cannot
// be written into it. The texts are checked before they are put in, because the server parses the
// line itself.
QByteArray PulseSoundMixer::nullSinkArguments(const VirtualSinkSettings &settings)
{
    if (!SoundServer::isValidDeviceName(settings.name) || !isQuotable(settings.description) || !isQuotable(settings.ownerProgram)
        || settings.sampleRate < 1 || settings.sampleRate > int(PA_RATE_MAX) || !isChannelMap(settings.channelMap))
        return {};
    const QString properties = QStringLiteral("device.description=\"%1\" %2=\"%3\" %4=%5")
                                   .arg(settings.description, QLatin1String(kOwnerProgramProperty), settings.ownerProgram,
                                        QLatin1String(kOwnerProcessProperty))
                                   .arg(settings.ownerProcess);
    // Two layers of quoting: with the name n and the description A B, the line starts with
    // sink_name=n sink_properties='device.description="A B" and goes on to the owner's properties
    // before the single quote closes. The inner double quotes keep the space inside the
    // description.
    return QStringLiteral("sink_name=%1 sink_properties='%2' rate=%3 format=float32le channels=2 channel_map=%4")
        .arg(settings.name, properties)
        .arg(settings.sampleRate)
        .arg(settings.channelMap.join(u','))
        .toUtf8();
}

// Returns the index of the new sink, not that of the module; unloadVirtualSink finds the module
// again from the sink's name.
Result<quint32> PulseSoundMixer::loadVirtualSink(const VirtualSinkSettings &settings)
{
    const QByteArray arguments = nullSinkArguments(settings);
    if (arguments.isEmpty())
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused,
                           QStringLiteral("a virtual device \u201c%1\u201d cannot be described to the sound server").arg(settings.name));
    // Later calls find the sink by its name alone, so a second one with the same name could not be
    // told apart.
    if (device(SoundDirection::Output, settings.name))
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused,
                           QStringLiteral("the sound server has a device \u201c%1\u201d already").arg(settings.name));
    // The lock is held in a block of its own, which ends before device takes the lock for its own
    // listing.
    quint32 module = PA_INVALID_INDEX;
    {
        const PulseThread::Lock lock(*mThread);
        const bool done = mThread->wait(pa_context_load_module(mThread->context(), "module-null-sink", arguments.constData(), &noteModule, &module));
        if (!done || module == PA_INVALID_INDEX)
            return refused(QStringLiteral("the sound server did not load the virtual device \u201c%1\u201d").arg(settings.name));
    }
    // The load only tells the module's index, so the sink is looked up by the name it was given.
    // This also confirms that the sink really appeared.
    const Result<MixerDevice> sink = device(SoundDirection::Output, settings.name);
    if (!sink)
        return sink.error();
    return sink->index;
}

Error PulseSoundMixer::unloadVirtualSink(const QString &name)
{
    if (!SoundServer::isValidDeviceName(name))
        return noDeviceNamed(name);
    const PulseThread::Lock lock(*mThread);
    SinkModule sink;
    const QByteArray sinkName = name.toUtf8();
    // A sink the server does not have fails the request.
    const bool described = mThread->wait(pa_context_get_sink_info_by_name(mThread->context(), sinkName.constData(), &noteSinkModule, &sink));
    if (!described || !sink.found)
        return noDeviceNamed(name);
    // Hardware sinks belong to modules too, and unloading one of those would take the real device
    // away; hence the test for a virtual transport before the module's index is used.
    if (!sink.isVirtual || sink.module == PA_INVALID_INDEX)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused,
                           QStringLiteral("\u201c%1\u201d is not a virtual device that can be removed").arg(name));
    bool success = false;
    const QString what = QStringLiteral("remove \u201c%1\u201d").arg(name);
    if (!waitForSuccess(pa_context_unload_module(mThread->context(), sink.module, &noteRequestDone, &success), success))
        return requested(false, what);
    // The server's consent is not the end of it: success is reported only once the name is gone,
    // so a caller can load a sink of the same name right after.
    return requested(sinkGone(sinkName), what);
}

// The server answers an unload at once and removes the module on a later
// turn of its loop; a request that comes in before that turn, as the next
// one can on a busy machine, still finds the old sink.
bool PulseSoundMixer::sinkGone(const QByteArray &sinkName)
{
    // With 5 ms between tries this allows about a second, plus the time of the requests
    // themselves; after that the removal is reported as failed.
    constexpr int kTries = 200;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        SinkModule sink;
        // The server answers an unknown name with an error, so a failed request means that the
        // sink is gone. The caller already holds the lock that wait needs.
        if (!mThread->wait(pa_context_get_sink_info_by_name(mThread->context(), sinkName.constData(), &noteSinkModule, &sink)) || !sink.found)
            return true;
        QThread::msleep(5);
    }
    return false;
}

Result<QList<MixerDevice>> PulseSoundMixer::devices(SoundDirection direction)
{
    MixerDeviceList list;
    const PulseThread::Lock lock(*mThread);
    pa_context *context = mThread->context();
    // The list is a local that the callback fills, so the method must not return before the wait
    // is over.
    pa_operation *operation = direction == SoundDirection::Output ? pa_context_get_sink_info_list(context, &appendSink, &list)
                                                                  : pa_context_get_source_info_list(context, &appendSource, &list);
    if (!mThread->wait(operation))
        return refused(QStringLiteral("the sound server did not list its devices"));
    return list.devices;
}

// Goes through the whole list rather than asking by name, so sinks and sources share one path. The
// result is a copy, as the list ends with this method.
Result<MixerDevice> PulseSoundMixer::device(SoundDirection direction, const QString &name)
{
    const Result<QList<MixerDevice>> all = devices(direction);
    if (!all)
        return all.error();
    if (const MixerDevice *found = find(*all, name))
        return *found;
    return noDeviceNamed(name);
}

Result<QString> PulseSoundMixer::defaultSink()
{
    QString name;
    const PulseThread::Lock lock(*mThread);
    if (!mThread->wait(pa_context_get_server_info(mThread->context(), &noteDefaultSink, &name)))
        return refused(QStringLiteral("the sound server did not tell its default output"));
    return name;
}

// The lookup comes first so that an unknown name gives the error for a missing device instead of a
// general refusal. It takes and releases the lock itself, before the lock below.
Error PulseSoundMixer::setDefaultSink(const QString &name)
{
    if (const Result<MixerDevice> sink = device(SoundDirection::Output, name); !sink)
        return sink.error();
    const QByteArray sinkName = name.toUtf8();
    const PulseThread::Lock lock(*mThread);
    bool success = false;
    return requested(waitForSuccess(pa_context_set_default_sink(mThread->context(), sinkName.constData(), &noteRequestDone, &success), success),
                     QStringLiteral("make \u201c%1\u201d the default output").arg(name));
}

Error PulseSoundMixer::setDeviceSuspended(const QString &sink, bool suspended)
{
    if (const Result<MixerDevice> found = device(SoundDirection::Output, sink); !found)
        return found.error();
    const QByteArray sinkName = sink.toUtf8();
    const PulseThread::Lock lock(*mThread);
    bool success = false;
    return requested(
        waitForSuccess(pa_context_suspend_sink_by_name(mThread->context(), sinkName.constData(), suspended ? 1 : 0, &noteRequestDone, &success),
                       success),
        QStringLiteral("suspend or resume \u201c%1\u201d").arg(sink));
}

Error PulseSoundMixer::setDeviceVolumes(SoundDirection direction, const QString &name, const QList<double> &volumes)
{
    const Result<MixerDevice> found = device(direction, name);
    if (!found)
        return found.error();
    // One volume is spread over all channels: 0.5 on a stereo device sets both to 32768. Two
    // volumes set them one by one, and three are an error.
    const std::optional<pa_cvolume> volume = serverVolume(volumes, int(found->channelMap.size()));
    if (!volume)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused,
                           QStringLiteral("%1 volumes do not fit the %2 channels of \u201c%3\u201d")
                               .arg(volumes.size())
                               .arg(found->channelMap.size())
                               .arg(name));
    const PulseThread::Lock lock(*mThread);
    bool success = false;
    // Uses the index found above rather than the name, so the volumes go to the very device whose
    // channels were counted, even if another has taken its name since.
    pa_operation *operation = direction == SoundDirection::Output
        ? pa_context_set_sink_volume_by_index(mThread->context(), found->index, &*volume, &noteRequestDone, &success)
        : pa_context_set_source_volume_by_index(mThread->context(), found->index, &*volume, &noteRequestDone, &success);
    return requested(waitForSuccess(operation, success), QStringLiteral("set the volume of \u201c%1\u201d").arg(name));
}

Error PulseSoundMixer::setDeviceMuted(SoundDirection direction, const QString &name, bool muted)
{
    const Result<MixerDevice> found = device(direction, name);
    if (!found)
        return found.error();
    const PulseThread::Lock lock(*mThread);
    bool success = false;
    // Sinks and sources have separate index ranges, so the direction must pick the same kind of
    // call as the lookup did.
    pa_operation *operation = direction == SoundDirection::Output
        ? pa_context_set_sink_mute_by_index(mThread->context(), found->index, muted ? 1 : 0, &noteRequestDone, &success)
        : pa_context_set_source_mute_by_index(mThread->context(), found->index, muted ? 1 : 0, &noteRequestDone, &success);
    return requested(waitForSuccess(operation, success), QStringLiteral("mute or unmute \u201c%1\u201d").arg(name));
}

Result<QList<PlayingStream>> PulseSoundMixer::streams()
{
    QList<PlayingStream> list;
    const PulseThread::Lock lock(*mThread);
    if (!mThread->wait(pa_context_get_sink_input_info_list(mThread->context(), &appendSinkInput, &list)))
        return refused(QStringLiteral("the sound server did not list what plays"));
    return list;
}

// Searches a fresh list, so a stream that has ended since the caller learned its index gives an
// error instead of old values.
Result<PlayingStream> PulseSoundMixer::stream(quint32 index)
{
    const Result<QList<PlayingStream>> all = streams();
    if (!all)
        return all.error();
    for (const PlayingStream &stream : *all)
        if (stream.index == index)
            return stream;
    return Error::make(kSoundServerErrorDomain, kSoundServerNoSuchDevice, QStringLiteral("the sound server has no stream %1").arg(index));
}

// Only the sink is looked up first; an index that no longer belongs to a stream comes back as the
// server's refusal.
Error PulseSoundMixer::moveStream(quint32 stream, const QString &sink)
{
    if (const Result<MixerDevice> found = device(SoundDirection::Output, sink); !found)
        return found.error();
    const QByteArray sinkName = sink.toUtf8();
    const PulseThread::Lock lock(*mThread);
    bool success = false;
    return requested(waitForSuccess(pa_context_move_sink_input_by_name(mThread->context(), stream, sinkName.constData(), &noteRequestDone, &success),
                                    success),
                     QStringLiteral("move stream %1 to \u201c%2\u201d").arg(stream).arg(sink));
}

Error PulseSoundMixer::setStreamVolumes(quint32 index, const QList<double> &volumes)
{
    const Result<PlayingStream> found = stream(index);
    if (!found)
        return found.error();
    // PlayingStream is filled without a channel map here, so its current volumes, one for each
    // channel, give the count.
    const std::optional<pa_cvolume> volume = serverVolume(volumes, int(found->volumes.size()));
    if (!volume)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused,
                           QStringLiteral("%1 volumes do not fit the %2 channels of stream %3").arg(volumes.size()).arg(found->volumes.size()).arg(index));
    const PulseThread::Lock lock(*mThread);
    bool success = false;
    return requested(waitForSuccess(pa_context_set_sink_input_volume(mThread->context(), index, &*volume, &noteRequestDone, &success), success),
                     QStringLiteral("set the volume of stream %1").arg(index));
}

// Needs no lookup, as a mute does not depend on the channels; an unknown stream fails through the
// success flag.
Error PulseSoundMixer::setStreamMuted(quint32 stream, bool muted)
{
    const PulseThread::Lock lock(*mThread);
    bool success = false;
    return requested(waitForSuccess(pa_context_set_sink_input_mute(mThread->context(), stream, muted ? 1 : 0, &noteRequestDone, &success), success),
                     QStringLiteral("mute or unmute stream %1").arg(stream));
}

void PulseSoundMixer::setEventHandler(EventHandler handler)
{
    mDelivery.setHandler(std::move(handler));
}

// Runs on the connection's thread, with the mixer's address as its last argument.
void PulseSoundMixer::subscriptionEvent(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *mixer)
{
    auto *self = static_cast<PulseSoundMixer *>(mixer);
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        // The answer arrives on this same thread, so waiting for it here would block it for good.
        // Dropping the reference does not cancel the request; serverInfoArrived is still called.
        if (pa_operation *operation = pa_context_get_server_info(context, &PulseSoundMixer::serverInfoArrived, self))
            pa_operation_unref(operation);
        return;
    }
    // The type packs two facts into one number: 0x12 is a sink input (0x02) that changed (0x10)
    // and becomes StreamChanged. A new object has no bits set in the upper part.
    const auto what = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    const bool added = what == PA_SUBSCRIPTION_EVENT_NEW;
    const bool removed = what == PA_SUBSCRIPTION_EVENT_REMOVE;
    SoundMixerEvent event;
    event.index = index;
    // A stream event carries no direction of its own; the index is what stream and the setters
    // take.
    if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
        event.kind = added ? SoundMixerEvent::StreamAdded : removed ? SoundMixerEvent::StreamRemoved
                                                                    : SoundMixerEvent::StreamChanged;
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
        event.kind = added ? SoundMixerEvent::DeviceAdded : removed ? SoundMixerEvent::DeviceRemoved
                                                                    : SoundMixerEvent::DeviceChanged;
        event.direction = facility == PA_SUBSCRIPTION_EVENT_SINK ? SoundDirection::Output : SoundDirection::Input;
    } else {
        return;
    }
    self->mDelivery.post(event);
}

void PulseSoundMixer::serverInfoArrived(pa_context *context, const pa_server_info *info, void *mixer)
{
    auto *self = static_cast<PulseSoundMixer *>(mixer);
    // Begins as a copy of the old name, so that null info leaves it equal and ends the matter at
    // the comparison.
    QString now = self->mLastDefaultSink;
    noteDefaultSink(context, info, &now);
    // Server events come for other reasons too, such as a new default source; those leave the
    // sink's name as it was and are not posted.
    if (now == self->mLastDefaultSink)
        return;
    self->mLastDefaultSink = now;
    self->mDelivery.post({ SoundMixerEvent::DefaultsChanged, SoundDirection::Output, 0 });
}

} // namespace platform
