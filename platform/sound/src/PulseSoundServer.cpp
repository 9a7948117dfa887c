/*
 * Answers single requests to a PulseAudio server: listing, suspending and removing output devices
 * and playing a sound. Such a request builds a PulseConnection on the stack, checks isReady(),
 * starts a libpulse operation and blocks the calling thread until the answer comes or the time is
 * up. The libpulse callbacks run on that same thread, inside the waits, and fill plain locals of
 * the request through their userdata pointer, so no lock is needed. Device names and sample
 * formats are checked before a connection is made. The open functions at the end only pass their
 * arguments on to the classes that do that work.
 */
#include "platform/sound/PulseSoundServer.h"

#include "PulseCaptureStream.h"
#include "PulseDeviceDirectory.h"
#include "PulsePlaybackStream.h"
#include "PulseSoundMixer.h"

#include <QElapsedTimer>
#include <functional>

#include <pulse/pulseaudio.h>

namespace platform {

namespace {

Error refused(const QString &what)
{
    return Error::make(kSoundServerErrorDomain, kSoundServerRefused, what);
}

// Carries the same error code as noSuchDevice(), so a caller that looks at the code alone handles
// a malformed name and an unknown one alike; only the text differs.
Error invalidName(const QString &name)
{
    return Error::make(kSoundServerErrorDomain, kSoundServerNoSuchDevice,
                       QStringLiteral("\u201c%1\u201d cannot name an output device").arg(name));
}

Error noSuchDevice(const QString &name)
{
    return Error::make(kSoundServerErrorDomain, kSoundServerNoSuchDevice,
                       QStringLiteral("the sound server has no output device \u201c%1\u201d").arg(name));
}

// One connection to the server on a main loop of its own, driven by the
// calling thread until an answer comes or the time is up.
class PulseConnection
{
public:
    // Blocks until the context is ready, has failed or the time is up. Failure leaves mReady false
    // instead of throwing, so isReady() has to be asked before any request.
    PulseConnection()
        : mLoop(pa_mainloop_new())
    {
        // Started once and never restarted: connecting and all later waits draw on one time
        // budget.
        mTimer.start();
        mContext = pa_context_new(pa_mainloop_get_api(mLoop), "Pixmosa");
        // The null server name picks the default server, and PA_CONTEXT_NOAUTOSPAWN keeps libpulse
        // from starting a daemon when none runs.
        if (!mContext || pa_context_connect(mContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        while (runsLonger()) {
            const pa_context_state_t state = pa_context_get_state(mContext);
            if (state == PA_CONTEXT_READY) {
                mReady = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(state))
                return;
            iterate();
        }
    }

    // The context goes before the loop, because its events are registered with that loop.
    ~PulseConnection()
    {
        if (mContext) {
            pa_context_disconnect(mContext);
            pa_context_unref(mContext);
        }
        pa_mainloop_free(mLoop);
    }

    PulseConnection(const PulseConnection &) = delete;
    PulseConnection &operator=(const PulseConnection &) = delete;

    bool isReady() const { return mReady; }
    QString failure() const
    {
        if (!mContext)
            return QStringLiteral("no context");
        // An error number of 0 means that libpulse reported no fault, so what ended the wait was
        // the clock.
        const int error = pa_context_errno(mContext);
        return error ? QString::fromUtf8(pa_strerror(error)) : QStringLiteral("no answer in time");
    }
    pa_context *context() const { return mContext; }

    // Gives the calls to come that much more time, for a sound to be played out.
    void allowMore(qint64 milliseconds) { mTimeoutMs += milliseconds; }

    // Waits until done() holds; false when the time ran out first.
    bool waitUntil(const std::function<bool()> &done)
    {
        // The condition is tested before the clock, so one that already holds gives true even when
        // no time is left.
        while (!done()) {
            if (!runsLonger())
                return false;
            iterate();
        }
        return true;
    }

    // Waits for the operation to end; false when the time ran out.
    bool wait(pa_operation *operation)
    {
        // libpulse returns a null operation when it could not issue the request at all; this
        // counts as a failure like any other.
        if (!operation)
            return false;
        waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
        // Cancelling keeps the callback from running later, when the caller's locals that its
        // userdata points to may be gone.
        if (!done)
            pa_operation_cancel(operation);
        // Gives up the caller's reference, so an operation passed to wait() must not be used
        // afterwards.
        pa_operation_unref(operation);
        return done;
    }

private:
    bool runsLonger() const { return mTimer.elapsed() < mTimeoutMs; }

    void iterate()
    {
        // The poll sleeps for at most 100,000 microseconds, a tenth of a second, so that
        // waitUntil() gets to look at the clock even when the server sends nothing.
        if (pa_mainloop_prepare(mLoop, 100 * 1000) < 0 || pa_mainloop_poll(mLoop) < 0)
            return;
        pa_mainloop_dispatch(mLoop);
    }

    pa_mainloop *mLoop;
    pa_context *mContext = nullptr;
    QElapsedTimer mTimer;
    qint64 mTimeoutMs = PulseSoundServer::kTimeoutMs;
    bool mReady = false;
};

struct SinkList
{
    QList<OutputDevice> devices;
};

// Runs once for each sink and a last time with endOfList set and no sink to read. The info belongs
// to libpulse and lasts only for the call, hence the copy of the name.
void collectSink(pa_context *, const pa_sink_info *info, int endOfList, void *userdata)
{
    if (endOfList || !info)
        return;
    static_cast<SinkList *>(userdata)->devices.append(
        { QString::fromUtf8(info->name), info->state == PA_SINK_SUSPENDED });
}

// The module that made a sink, and whether it is a null sink.
struct SinkOwner
{
    // Stays false when the server knows no such sink: the operation still ends normally then, so
    // wait() alone cannot tell the two apart.
    bool found = false;
    quint32 module = PA_INVALID_INDEX;
    bool isNullSink = false;
};

void noteOwner(pa_context *, const pa_sink_info *info, int endOfList, void *userdata)
{
    if (endOfList || !info)
        return;
    auto *owner = static_cast<SinkOwner *>(userdata);
    owner->found = true;
    owner->module = info->owner_module;
    // The driver may be null. A driver of "module-null-sink.c", for example, contains "null-sink"
    // and sets the flag.
    owner->isNullSink = info->driver && QByteArray(info->driver).contains("null-sink");
}

// Keeps the server's yes or no apart from wait(), which only tells whether an answer came.
void noteSuccess(pa_context *, int success, void *userdata)
{
    *static_cast<bool *>(userdata) = success != 0;
}

// A playback stream of one sound on the default output device, as the sound
// of an event.
class PlaybackStream
{
public:
    // Leaves mStream null when libpulse refuses the stream, which play() reports as false. The
    // stream keeps its own copy of the properties, so they can be freed here.
    PlaybackStream(PulseConnection &connection, const pa_sample_spec &spec)
        : mConnection(connection)
    {
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
        mStream = pa_stream_new_with_proplist(connection.context(), "Pixmosa sound", &spec, nullptr, properties);
        pa_proplist_free(properties);
    }

    ~PlaybackStream()
    {
        if (!mStream)
            return;
        pa_stream_disconnect(mStream);
        pa_stream_unref(mStream);
    }

    PlaybackStream(const PlaybackStream &) = delete;
    PlaybackStream &operator=(const PlaybackStream &) = delete;

    // Hands the samples over as the server takes them and waits until they
    // have been played out.
    bool play(const QByteArray &samples)
    {
        if (!mStream || pa_stream_connect_playback(mStream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
            return false;
        // Connecting has put the stream into the creating state; leaving it may mean ready or
        // failed, so the state is read again after the wait.
        const auto ready = [this] { return pa_stream_get_state(mStream) != PA_STREAM_CREATING; };
        if (!mConnection.waitUntil(ready) || pa_stream_get_state(mStream) != PA_STREAM_READY)
            return false;
        for (qsizetype offset = 0; offset < samples.size();) {
            // A broken stream also ends this wait, or it would last until the time ran out;
            // isGood() then tells the two outcomes apart.
            const auto writable = [this] { return !isGood() || pa_stream_writable_size(mStream) > 0; };
            if (!mConnection.waitUntil(writable) || !isGood())
                return false;
            // Writes no more than the server asks for. With 10,000 bytes and room for 4,096 each
            // time, the writes are 4,096, 4,096 and 1,808 bytes.
            const size_t size = qMin(pa_stream_writable_size(mStream), size_t(samples.size() - offset));
            // With no free callback given, libpulse copies the bytes, so the samples need not
            // outlive the call.
            if (pa_stream_write(mStream, samples.constData() + offset, size, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return false;
            offset += qsizetype(size);
        }
        // The drain ends only after the buffered sound has been heard; without it, the
        // destructor's disconnect would cut off the end.
        return mConnection.wait(pa_stream_drain(mStream, nullptr, nullptr));
    }

private:
    bool isGood() const { return PA_STREAM_IS_GOOD(pa_stream_get_state(mStream)); }

    // A reference, so the connection must outlive the stream.
    PulseConnection &mConnection;
    pa_stream *mStream = nullptr;
};

} // namespace

// Makes a whole connection to find out, so it can block for as long as the time limit; an empty
// string means that the server answered.
QString PulseSoundServer::unavailableReason()
{
    const PulseConnection connection;
    return connection.isReady() ? QString() : QStringLiteral("no PulseAudio server: %1").arg(connection.failure());
}

Result<QList<OutputDevice>> PulseSoundServer::outputDevices()
{
    PulseConnection connection;
    if (!connection.isReady())
        return refused(QStringLiteral("the sound server did not answer: %1").arg(connection.failure()));
    SinkList list;
    if (!connection.wait(pa_context_get_sink_info_list(connection.context(), &collectSink, &list)))
        return refused(QStringLiteral("the sound server did not list its output devices"));
    return list.devices;
}

Error PulseSoundServer::setOutputDeviceSuspended(const QString &name, bool suspended)
{
    if (!isValidDeviceName(name))
        return invalidName(name);
    PulseConnection connection;
    if (!connection.isReady())
        return refused(QStringLiteral("the sound server did not answer: %1").arg(connection.failure()));
    bool success = false;
    const QByteArray sink = name.toUtf8();
    if (!connection.wait(pa_context_suspend_sink_by_name(connection.context(), sink.constData(), suspended ? 1 : 0,
                                                         &noteSuccess, &success)))
        return refused(QStringLiteral("the sound server did not answer the request"));
    // An answer without success is reported as a missing device.
    if (!success)
        return noSuchDevice(name);
    return {};
}

Error PulseSoundServer::removeOutputDevice(const QString &name)
{
    if (!isValidDeviceName(name))
        return invalidName(name);
    PulseConnection connection;
    if (!connection.isReady())
        return refused(QStringLiteral("the sound server did not answer: %1").arg(connection.failure()));
    SinkOwner owner;
    const QByteArray sink = name.toUtf8();
    if (!connection.wait(pa_context_get_sink_info_by_name(connection.context(), sink.constData(), &noteOwner, &owner)))
        return refused(QStringLiteral("the sound server did not describe \u201c%1\u201d").arg(name));
    if (!owner.found)
        return noSuchDevice(name);
    // Removal works by unloading the module that owns the sink, so a sink of another driver, such
    // as a sound card's, is turned away before its module is touched.
    if (!owner.isNullSink || owner.module == PA_INVALID_INDEX)
        return refused(QStringLiteral("\u201c%1\u201d is not a virtual device that can be removed").arg(name));
    bool success = false;
    if (!connection.wait(pa_context_unload_module(connection.context(), owner.module, &noteSuccess, &success)) || !success)
        return refused(QStringLiteral("the sound server did not remove \u201c%1\u201d").arg(name));
    return {};
}

Error PulseSoundServer::playSound(const Sound &sound)
{
    // The values are clamped before the narrowing casts: 258 channels would otherwise wrap to 2
    // and look valid. They become PA_CHANNELS_MAX instead, which differs from 258, and the
    // comparison below rejects the sound. A negative rate becomes 0, which is not a valid rate.
    const pa_sample_spec spec { PA_SAMPLE_S16LE, uint32_t(qMax(sound.sampleRate, 0)),
                                uint8_t(qBound(0, sound.channels, int(PA_CHANNELS_MAX))) };
    if (!pa_sample_spec_valid(&spec) || spec.channels != sound.channels)
        return Error::make(kSoundServerErrorDomain, kSoundServerUnsupportedSound,
                           QStringLiteral("%1 channels at %2 Hz cannot be played").arg(sound.channels).arg(sound.sampleRate));
    PulseConnection connection;
    if (!connection.isReady())
        return refused(QStringLiteral("the sound server did not answer: %1").arg(connection.failure()));
    // Adds the sound's own length to the time limit, as play() waits for the end. 176,400 bytes of
    // stereo at 44,100 Hz take 1,000,000 microseconds, so 1,000 ms are added.
    connection.allowMore(qint64(pa_bytes_to_usec(size_t(sound.samples.size()), &spec) / 1000));
    // Declared after the connection and so destroyed before it, while the context and loop that
    // the stream uses still exist.
    PlaybackStream stream(connection, spec);
    if (!stream.play(sound.samples))
        return refused(QStringLiteral("the sound server did not play the sound"));
    return {};
}

Result<std::unique_ptr<SoundDeviceDirectory>> PulseSoundServer::openDeviceDirectory()
{
    return PulseDeviceDirectory::open();
}

Result<std::unique_ptr<SoundMixer>> PulseSoundServer::openMixer()
{
    return PulseSoundMixer::open();
}

// Both handlers are moved on to the stream being opened; the caller owns the stream returned.
Result<std::unique_ptr<SoundCaptureStream>> PulseSoundServer::openCaptureStream(const SoundCaptureSettings &settings,
                                                                                SoundCaptureStream::BufferHandler buffers,
                                                                                SoundCaptureStream::FailureHandler failure)
{
    return PulseCaptureStream::open(settings, std::move(buffers), std::move(failure));
}

Result<std::unique_ptr<SoundPlaybackStream>> PulseSoundServer::openPlaybackStream(const SoundPlaybackSettings &settings,
                                                                                  SoundPlaybackStream::RenderHandler render,
                                                                                  SoundPlaybackStream::FailureHandler failure)
{
    return PulsePlaybackStream::open(settings, std::move(render), std::move(failure));
}

} // namespace platform
