/*
 * Routes the computer's sound through a virtual output device so that it can be recorded, while a
 * player copies that device's monitor to the real output so that it is still heard. start() makes
 * the virtual device the default and moves the running streams to it; stop() undoes both. In
 * between, mixer events, sleep changes and player failures lead to a new player through one
 * single-shot timer. mRunning gates this work, and mOutputDevice names the real output that is
 * played on and restored at the end.
 */
#include "helper/recording/KLAVAudioRecorder.h"

#include "RecordingLog.h"
#include "helper/recording/KLRecordingErrors.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "QFCoreAudioKit/QFVolumeChangeMonitor.h"
#include "helper/audioengine/SonvexSystemAudioPlayer.h"
#include "platform/sound/SoundServer.h"
#include "platform/system/SleepWatch.h"
#include "shared/utilities/KLAudioDriverHandler.h"

namespace {

// PulseAudio names the source that carries what a sink plays after the sink itself: the sink "x"
// is captured from "x.monitor".
QString monitorOf(const QString &sink)
{
    return sink + QStringLiteral(".monitor");
}

AudioDeviceID deviceId(bool input, const QString &name)
{
    return AudioDeviceList(input).getDeviceIdForDeviceWithUID(name);
}

void logFailure(const char *what, const platform::Error &error)
{
    if (error)
        qCWarning(lcRecording).noquote() << what << error.localizedDescription();
}

// Each play-through failure made here carries the same domain and code; only the text tells them
// apart.
platform::Error playerError(const QString &why)
{
    return platform::Error::make(KLRecordingErrors::kDriverErrorDomain, KLRecordingErrors::kDriverHiddenCode, why);
}

} // namespace

KLAVAudioRecorder::KLAVAudioRecorder(QString deviceUid, bool supportPlayBack, QVariantMap additionalRecordInfo)
    : mDeviceUid(std::move(deviceUid)), mShouldSupportPlayback(supportPlayBack), mSettings(std::move(additionalRecordInfo))
{
    mPlayScheduleTimer.setSingleShot(true);
    // The timer is a member, so this connection ends with the object and the captured pointer
    // cannot outlive it.
    QObject::connect(&mPlayScheduleTimer, &QTimer::timeout, [this] { createPlaythroughEngineAndStart(); });
}

KLAVAudioRecorder::~KLAVAudioRecorder()
{
    stop();
}

const QStringList &KLAVAudioRecorder::excludedDeviceNames()
{
    // The maker's other products have no virtual devices on Linux.
    static const QStringList names { kVirtualAudioDeviceName };
    return names;
}

// Returns a null error also when there is nothing to do: no playback wanted, or already running. A
// play-through that fails to start does not fail this call; it goes to the restarts of
// playerFailed instead.
platform::Error KLAVAudioRecorder::start()
{
    if (!mShouldSupportPlayback || mRunning)
        return {};
    auto mixer = platform::SoundServer::shared().openMixer();
    if (!mixer)
        return mixer.error();
    mMixer = std::move(mixer).value();
    const auto current = mMixer->defaultSink();
    const auto sinks = mMixer->devices(platform::SoundDirection::Output);
    if (!current || !sinks)
        return current ? sinks.error() : current.error();
    // If the virtual device is already the default, it cannot serve as the place to play to or to
    // restore, so the first real output is taken.
    mOutputDevice = excludedDeviceNames().contains(*current) ? sonvexaudio::QFDeviceSink::firstRealOutput(*sinks) : *current;
    if (const platform::Error prepared = KLAudioDriverHandler::prepareDevice())
        return prepared;
    // Set before the default is changed, because stop() returns at once unless mRunning is set; a
    // failure on the next line then still gets the full undoing.
    mRunning = true;
    if (const platform::Error made = mMixer->setDefaultSink(mDeviceUid)) {
        stop();
        return made;
    }
    // The default matters to new streams, so those already playing on the real output are moved by
    // hand. Their indices are kept in mMovedStreams for the way back.
    if (const platform::MixerDevice *real = platform::SoundMixer::find(*sinks, mOutputDevice))
        moveStreams(real->index, mDeviceUid, &mMovedStreams);
    mMixer->setEventHandler([this](const platform::SoundMixerEvent &event) { mixerEvent(event); });
    mSleepWatch = platform::SleepWatch::start([this](bool sleeping) { sleepChanged(sleeping); });
    createPlaythroughEngineAndStart();
    return {};
}

void KLAVAudioRecorder::stop()
{
    if (!mRunning)
        return;
    // Cleared first, so that a restart or a final failure still waiting in the event loop finds it
    // false and does nothing.
    mRunning = false;
    // The handler goes before restoreOutput() changes the default; otherwise that change could be
    // taken for a choice of the user and the virtual device made the default again.
    mMixer->setEventHandler(nullptr);
    mSleepWatch.reset();
    mPlayScheduleTimer.stop();
    stopPlaythrough();
    // Must come before the device is hidden, since restoreOutput() looks the device up among the
    // sinks to find the streams still on it, and before mMixer is dropped.
    restoreOutput();
    KLAudioDriverHandler::hideSonvexDevice();
    mMixer.reset();
}

void KLAVAudioRecorder::restoreOutput()
{
    const auto sinks = mMixer->devices(platform::SoundDirection::Output);
    if (!sinks)
        return;
    // The output played on last is preferred; if it has gone, the first real one takes its place.
    // With no real output left, the default and the streams stay as they are.
    QString target = mOutputDevice;
    if (!platform::SoundMixer::find(*sinks, target))
        target = sonvexaudio::QFDeviceSink::firstRealOutput(*sinks);
    if (target.isEmpty())
        return;
    logFailure("the default output was not restored:", mMixer->setDefaultSink(target));
    const platform::MixerDevice *device = platform::SoundMixer::find(*sinks, mDeviceUid);
    const auto streams = mMixer->streams();
    if (!device || !streams)
        return;
    for (const platform::PlayingStream &stream : *streams) {
        // Only streams that were moved by start() and are still on the virtual device go back. One
        // that the user has since sent elsewhere, or that began on the device later, is left where
        // it is.
        if (stream.sink == device->index && mMovedStreams.contains(stream.index))
            logFailure("a stream was not moved back:", mMixer->moveStream(stream.index, target));
    }
    mMovedStreams.clear();
}

void KLAVAudioRecorder::moveStreams(quint32 fromSink, const QString &to, QList<quint32> *moved)
{
    const auto streams = mMixer->streams();
    if (!streams)
        return;
    for (const platform::PlayingStream &stream : *streams) {
        if (stream.sink != fromSink)
            continue;
        const platform::Error error = mMixer->moveStream(stream.index, to);
        logFailure("a stream was not moved to the virtual device:", error);
        // A stream that refused to move is not noted, so restoreOutput() will not touch it.
        if (error.isNull())
            moved->append(stream.index);
    }
}

// Replaces the player and the volume monitor with new ones for the present mOutputDevice. Runs
// from start() and from the timer, not from within a player's handler, because it destroys the old
// player.
void KLAVAudioRecorder::createPlaythroughEngineAndStart()
{
    mPlayer.reset();
    mVolumeMonitor.reset();
    // Playing the virtual device's monitor into a virtual device would feed the sound back into
    // itself, so no player is made then.
    if (!mRunning || excludedDeviceNames().contains(mOutputDevice))
        return;
    const AudioDeviceID input = deviceId(true, monitorOf(mDeviceUid));
    const AudioDeviceID output = deviceId(false, mOutputDevice);
    const AudioDeviceID device = deviceId(false, mDeviceUid);
    // A device that is not listed counts as a player failure, so it is looked up again after the
    // restart delay and may have appeared by then.
    if (input == kAudioDeviceUnknown || output == kAudioDeviceUnknown || device == kAudioDeviceUnknown) {
        playerFailed(playerError(QStringLiteral("no play-through from %1 to \u201c%2\u201d").arg(mDeviceUid, mOutputDevice)));
        return;
    }
    mVolumeMonitor = std::make_unique<QFVolumeChangeMonitor>(device, output);
    mVolumeMonitor->begin();
    if (!startPlayer(input, output))
        playerFailed(playerError(QStringLiteral("the system audio player could not start")));
}

bool KLAVAudioRecorder::startPlayer(quint32 input, quint32 output)
{
    mPlayer = std::make_unique<SonvexSystemAudioPlayer>(input, output);
    mPlayer->setUseSystemVolumeFactor(false);
    mPlayer->setHandleSampleRateSwitch(false);
    mPlayer->setUseCaptureDeviceSampleRate(mUseCaptureDeviceSampleRate);
    qint32 prepared = -1;
    // The callback writes to a local variable, so it has to run before this call returns. Without
    // an answer the status stays -1 and counts as a failure; 0 and 1 are both accepted.
    mPlayer->prepareWithEffects([&prepared](qint32 status) { prepared = status; });
    if (prepared != 0 && prepared != 1)
        return false;
    // Both handlers are set before play(), so a failure during the start is reported too. If
    // startPlayer() then also returns false, the second report is absorbed by playerFailed().
    mPlayer->informError([this](const platform::Error &error) { playerFailed(error); });
    mPlayer->informPlaythroughTermination([this] { playerFailed(playerError(QStringLiteral("the system audio player ended"))); });
    mPlayer->play();
    return mPlayer->playerStatus() == SonvexSystemAudioPlayer::kStatusPlaying;
}

void KLAVAudioRecorder::schedulePlaythrough(int delayMs)
{
    mPlayScheduleTimer.start(delayMs);
}

void KLAVAudioRecorder::stopPlaythrough()
{
    mVolumeMonitor.reset();
    if (mPlayer)
        mPlayer->stop();
    mPlayer.reset();
}

// The player's handlers run on the main thread; the player is replaced or
// dropped from the timer, never from within its own call. A player that
// reports more than once (an error, then its end) uses one restart.
void KLAVAudioRecorder::playerFailed(const platform::Error &error)
{
    // An active timer means a restart is already on its way, so further reports from the same
    // player are dropped. A count above kMaxRestarts means the final failure has already been
    // queued.
    if (mPlayScheduleTimer.isActive() || !mRunning || mRestarts > kMaxRestarts)
        return;
    logFailure("System Player Error:", error);
    if (mRestarts++ == kMaxRestarts) {
        // The final failure waits for the next turn of the event loop, because stopPlaythrough()
        // destroys the player that may be calling right now. The timer as context cancels the call
        // if this object is destroyed first.
        QTimer::singleShot(0, &mPlayScheduleTimer, [this, error] {
            if (!mRunning)
                return;
            stopPlaythrough();
            fail(error);
        });
        return;
    }
    // The delay doubles with each failure in a row: mRestarts is 1 after the first, giving
    // kFirstRestartDelayMs, then 2 and 3, giving two and four times as much.
    schedulePlaythrough(kFirstRestartDelayMs << (mRestarts - 1));
}

void KLAVAudioRecorder::fail(const platform::Error &error)
{
    if (mErrorHandler)
        mErrorHandler(error);
}

void KLAVAudioRecorder::mixerEvent(const platform::SoundMixerEvent &event)
{
    if (event.kind == platform::SoundMixerEvent::DefaultsChanged)
        defaultOutputChanged();
    else if (event.direction == platform::SoundDirection::Output
             && (event.kind == platform::SoundMixerEvent::DeviceRemoved || event.kind == platform::SoundMixerEvent::DeviceChanged))
        outputsChanged();
}

// The user chose a real output: the sound is played there, and the device
// is the default again.
void KLAVAudioRecorder::defaultOutputChanged()
{
    const auto current = mMixer->defaultSink();
    // The virtual device becoming the default, or the output already played on, asks for no
    // change.
    if (!current || current->isEmpty() || excludedDeviceNames().contains(*current) || *current == mOutputDevice)
        return;
    // Example: sound plays on A and the user picks B. A is remembered, B is played on, and the
    // virtual device becomes the default again; if B is then unplugged, outputsChanged() returns
    // to A.
    mLastActiveOutputDevice = mOutputDevice;
    mOutputDevice = *current;
    logFailure("the virtual device is not the default again:", mMixer->setDefaultSink(mDeviceUid));
    playAgainSoon();
}

void KLAVAudioRecorder::outputsChanged()
{
    const auto sinks = mMixer->devices(platform::SoundDirection::Output);
    if (!sinks)
        return;
    // Without a visible virtual device there is nothing to capture, so this fails at once with no
    // restarts. mRunning stays set, leaving the restoring of the output to stop().
    if (!sonvexaudio::QFDeviceSink::isVisible(platform::SoundMixer::find(*sinks, mDeviceUid))) {
        mPlayScheduleTimer.stop();
        stopPlaythrough();
        fail(KLRecordingErrors::driverHidden());
        return;
    }
    if (platform::SoundMixer::find(*sinks, mOutputDevice))
        return;
    // The sink played on went: the one before it, else the first real one.
    const QString target = platform::SoundMixer::find(*sinks, mLastActiveOutputDevice) ? mLastActiveOutputDevice
                                                                                       : sonvexaudio::QFDeviceSink::firstRealOutput(*sinks);
    mLastActiveOutputDevice = mOutputDevice;
    mOutputDevice = target;
    playAgainSoon();
}

void KLAVAudioRecorder::sleepChanged(bool sleeping)
{
    if (sleeping) {
        // A pending restart is dropped along with the player; waking schedules a new one.
        mPlayScheduleTimer.stop();
        stopPlaythrough();
    } else {
        playAgainSoon();
    }
}

// After a change of devices or a wake: a player of its own, soon, at the
// rate the devices have now.
void KLAVAudioRecorder::playAgainSoon()
{
    stopPlaythrough();
    // Stays set for the players that follow, restarts included.
    mUseCaptureDeviceSampleRate = true;
    // A change of devices or a wake gives the new player the full number of restarts and the
    // shortest delay again.
    mRestarts = 0;
    schedulePlaythrough(kFirstRestartDelayMs);
}
