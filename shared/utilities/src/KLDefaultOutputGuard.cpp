/*
 * Moves the default output away from the virtual audio device unless mMayStay allows it, and
 * unloads that device once its owner process has ended. start() follows the login session and,
 * while it is in front, watchServer() opens the mixer. Mixer events and the timer's check() both
 * lead to correctOutputDeviceIfNecessary(), which goes back to mActiveDevice, the last other
 * default seen. A server that stops answering only sets mServerLost; the next check() drops the
 * mixer and connects again.
 */
#include "shared/utilities/KLDefaultOutputGuard.h"

#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/sound/SoundServer.h"
#include "platform/system/LoginSession.h"
#include "platform/system/RunningPrograms.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcOutputGuard, "pixmosa.shared.outputguard")

void logFailure(const char *what, const platform::Error &error)
{
    if (error)
        qCInfo(lcOutputGuard).noquote() << what << error.localizedDescription();
}

} // namespace

KLDefaultOutputGuard::KLDefaultOutputGuard(MayStayDefault mayStay)
    : mMayStay(std::move(mayStay))
{
    mCheckTimer.setInterval(kCheckIntervalMs);
    QObject::connect(&mCheckTimer, &QTimer::timeout, [this] { check(); });
}

KLDefaultOutputGuard::~KLDefaultOutputGuard()
{
    stop();
}

bool KLDefaultOutputGuard::isOwnerRunning(const platform::MixerDevice &device)
{
    // An owner of 0 or below names no process, so it counts as not running.
    return device.ownerProcess > 0 && platform::RunningPrograms().executablePathForProcess(device.ownerProcess).has_value();
}

platform::Error KLDefaultOutputGuard::start()
{
    stop();
    mSession = platform::LoginSession::forThisProcess([this](bool active) { sessionActiveChanged(active); });
    // A session in the background is no error: sessionActiveChanged() begins the watch when it
    // comes to the front. Without a session object the guard acts as if it were in front.
    if (mSession && !mSession->isActive())
        return {};
    return watchServer();
}

// Another session in front owns the sound: its default is left alone.
void KLDefaultOutputGuard::sessionActiveChanged(bool active)
{
    // Timer and mixer are dropped on either change, so a session that returns starts with a fresh
    // connection.
    mCheckTimer.stop();
    mMixer.reset();
    if (!active)
        return;
    if (const platform::Error error = watchServer())
        logFailure("the default output is not guarded:", error);
}

platform::Error KLDefaultOutputGuard::watchServer()
{
    auto mixer = platform::SoundServer::shared().openMixer();
    // The timer is not touched on failure, so when check() made the call it keeps running and
    // tries again.
    if (!mixer)
        return mixer.error();
    mMixer = std::move(mixer).value();
    mServerLost = false;
    mCheckTimer.start();
    // The handler is in place before the first judgement below, so a change in between is still
    // reported.
    mMixer->setEventHandler([this](const platform::SoundMixerEvent &event) {
        if (event.kind == platform::SoundMixerEvent::DefaultsChanged || event.kind == platform::SoundMixerEvent::DeviceAdded)
            correctOutputDeviceIfNecessary();
    });
    // A device that is the default already is no real sink to go back to:
    // judged at once.
    correctOutputDeviceIfNecessary();
    return {};
}

void KLDefaultOutputGuard::check()
{
    if (mServerLost)
        mMixer.reset();
    if (mMixer) {
        correctOutputDeviceIfNecessary();
        return;
    }
    // A restarted server is guarded as soon as it answers.
    if (!watchServer())
        qCInfo(lcOutputGuard) << "the sound server answers again; its default output is guarded";
}

// A server that no longer answers has ended or restarted: the connection is
// made again at the next check, not here, where the mixer may be reporting.
void KLDefaultOutputGuard::serverLost()
{
    // Logged once per loss, since the flag stays set until a connection succeeds.
    if (!mServerLost)
        qCInfo(lcOutputGuard) << "the sound server does not answer; it is asked again every" << kCheckIntervalMs << "ms";
    mServerLost = true;
}

void KLDefaultOutputGuard::stop()
{
    // The session goes first, because its callback can start the timer and the mixer again.
    mSession.reset();
    mCheckTimer.stop();
    mMixer.reset();
}

bool KLDefaultOutputGuard::isOutputDevice(const QString &name) const
{
    if (!mMixer)
        return false;
    const auto sinks = mMixer->devices(platform::SoundDirection::Output);
    const platform::MixerDevice *sink = sinks ? platform::SoundMixer::find(*sinks, name) : nullptr;
    return sink && !sink->channelMap.isEmpty();
}

void KLDefaultOutputGuard::correctOutputDeviceIfNecessary()
{
    if (!mMixer)
        return;
    const auto current = mMixer->defaultSink();
    const auto sinks = mMixer->devices(platform::SoundDirection::Output);
    // Either answer missing is taken as a lost server, and nothing is changed on half the facts.
    if (!current || !sinks) {
        serverLost();
        return;
    }
    if (*current != kVirtualAudioDeviceName) {
        // An empty name means there is no default at the moment; the device remembered earlier is
        // then kept as the one to return to.
        if (!current->isEmpty())
            mActiveDevice = *current;
        removeLeftover(*sinks, *current);
        return;
    }
    // The callback is optional, and it receives null when the virtual device is the default but
    // not among the listed sinks.
    if (mMayStay && mMayStay(platform::SoundMixer::find(*sinks, kVirtualAudioDeviceName))) {
        qCDebug(lcOutputGuard) << "the virtual audio device stays the default";
        return;
    }
    switchToValidActiveDevice(*sinks);
    // The default is read again because the switch may have failed, and removeLeftover() leaves a
    // device alone that is still the default.
    removeLeftover(*sinks, mMixer->defaultSink().valueOr(QString()));
}

void KLDefaultOutputGuard::switchToValidActiveDevice(const QList<platform::MixerDevice> &sinks)
{
    // A remembered device may have been unplugged; the first real output takes its place. When
    // there is none either, the default stays as it is.
    if (mActiveDevice.isEmpty() || !platform::SoundMixer::find(sinks, mActiveDevice))
        mActiveDevice = sonvexaudio::QFDeviceSink::firstRealOutput(sinks);
    if (mActiveDevice.isEmpty())
        return;
    qCInfo(lcOutputGuard).noquote() << "the default output goes back to" << mActiveDevice;
    logFailure("the default output stays:", mMixer->setDefaultSink(mActiveDevice));
}

void KLDefaultOutputGuard::removeLeftover(const QList<platform::MixerDevice> &sinks, const QString &defaultSink)
{
    const platform::MixerDevice *device = platform::SoundMixer::find(sinks, kVirtualAudioDeviceName);
    // The device goes only if it exists, is not the default, names an owner process, and that
    // process has ended. One without a known owner stays, as nothing shows that it was left
    // behind.
    if (!device || defaultSink == kVirtualAudioDeviceName || device->ownerProcess <= 0 || isOwnerRunning(*device))
        return;
    qCInfo(lcOutputGuard).noquote() << "the virtual audio device of the ended process" << device->ownerProcess << "goes";
    logFailure("the virtual audio device stays:", mMixer->unloadVirtualSink(kVirtualAudioDeviceName));
}
