/*
 * Plays what an input device captures on an output device, passing it through effects. The
 * capture's thread hands each slice to captured and then to a ring; pullData reads the ring on the
 * output's thread and feeds a varispeed, the effects and the destination unit. Those two threads
 * never restart or report directly: they push messages, which drainMessages turns into callbacks
 * and restarts. prepareWithEffects comes before play, pause keeps the built chain, and stop takes
 * it down together with the callbacks.
 */
#include "helper/audioengine/SonvexSystemAudioPlayer.h"

#include "AudioEngineLog.h"
#include "QFCoreAudioKit/AudioDevice.h"
#include "helper/audioengine/QFAudioGraphEngine.h"
#include "helper/audioengine/QFAudioSystemError.h"
#include "helper/audioengine/QFDeviceDetector.h"
#include "helper/audioengine/QFMusicSystem.h"
#include "helper/audioengine/QFOutputUnit.h"
#include "helper/audioengine/SonvexDeviceAudioInput.h"
#include "helper/audioengine/SonvexFormatConverter.h"
#include "platform/audio/HalInputUnit.h"
#include "platform/audio/HalOutputUnit.h"
#include "platform/sound/SoundServer.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

using platform::AudioBuffers;
using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

namespace {

// The output stream's queue ahead of its device, topped up at each of the
// capture's wake-ups: it outlasts the interval between them with a request
// not yet asked for and time to spare for a wake-up the machine runs late.
constexpr int kLateWakeUpMs = 60;
constexpr int kOutputLatencyMs = platform::HalInputUnit::kWakeMilliseconds + platform::HalOutputUnit::kFedRequestMilliseconds + kLateWakeUpMs;
// How far the output reads behind the newest captured sound: the output is
// served after the capture in each wake-up, and the server's requests and
// the capture's blocks come in whole pieces, which move the two ends apart
// by up to a request and a block either way.
constexpr int kReadBehindMs = 3 * platform::HalOutputUnit::kFedRequestMilliseconds;

// What the chain is built from, and what deviceChanged later compares with the values kept from
// that build.
struct DeviceFacts
{
    QString name;
    double sampleRate = 0;
    int channels = 0;
    quint32 bufferFrames = 0;
    quint32 safetyOffset = 0;
};

// Asks the device anew at each call, so the answer can differ from what the chain was built with.
// Nothing is returned for a device without a UID, a positive rate or channels.
std::optional<DeviceFacts> factsOf(quint32 device, bool isInput)
{
    AudioDevice facts;
    facts.Init(device, isInput);
    const QString name = facts.GetDeviceUID();
    // A rate of 0 must not pass: handleMessage divides by the input rate to count the seconds of
    // silence.
    if (name.isEmpty() || facts.format().sampleRate <= 0 || facts.CountChannels() == 0)
        return std::nullopt;
    return DeviceFacts { name, facts.format().sampleRate, int(facts.CountChannels()), facts.bufferSizeFrames(), facts.safetyOffset() };
}

} // namespace

// Only notes the devices; they are first asked about in buildChain.
SonvexSystemAudioPlayer::SonvexSystemAudioPlayer(quint32 inputDevice, quint32 outputDevice)
    : mInputDevice(inputDevice), mOutputDevice(outputDevice), mMessagesWaiting([this] {
          // While paused a wake-up is ignored and its messages stay queued; play notifies again to
          // have them read.
          if (mReadsMessages)
              drainMessages();
      })
{
    qCInfo(lcAudioEngine, "Sonvex : HasT2SecurityChip - %d", QFDeviceDetector::hasT2SecurityChip() ? 1 : 0);
    // Both queues share one notifier, so a wake-up does not tell which has messages and
    // drainMessages looks through them all.
    mCaptureMessages.setWakeUp(&mMessagesWaiting);
    mOutputMessages.setWakeUp(&mMessagesWaiting);
}

// The device threads call into this object, so they are stopped before its members go.
SonvexSystemAudioPlayer::~SonvexSystemAudioPlayer()
{
    destroyPlayer();
}

// Also switches on the peak scan that captured makes of each slice.
void SonvexSystemAudioPlayer::informSilentAudio(FlagCallback callback)
{
    mSilentCallback = std::move(callback);
    mStopPlayerWhenNoAudio = true;
}

// Kept in mConsultant as well as given to a live system, so a chain built later starts with the
// same gain.
void SonvexSystemAudioPlayer::setPreampGainFactor(double factor)
{
    mConsultant.setPreampGainFactor(float(factor));
    if (mAudioSystem)
        mAudioSystem->qualityConsultant().setPreampGainFactor(float(factor));
}

void SonvexSystemAudioPlayer::setRequiresDistortionControl(bool required)
{
    mConsultant.setRequiresDistortionControl(required);
    if (mAudioSystem)
        mAudioSystem->qualityConsultant().setRequiresDistortionControl(required);
    if (mDestinationUnit)
        mDestinationUnit->setLimiterProtection(required);
}

// Carries the kept settings into a newly made system, before its effects are prepared.
void SonvexSystemAudioPlayer::applyConsultantSettings(QFQualityConsultant &consultant) const
{
    consultant.setPreampGainFactor(mConsultant.preampGainFactor());
    consultant.setRequiresDistortionControl(mConsultant.requiresDistortionControl());
    consultant.setSystemProfile(mConsultant.systemProfile());
    consultant.setDeviceProfile(mConsultant.deviceProfile());
}

// Zero while there is no output: before the chain is prepared and after destroyAudioSystem.
qint64 SonvexSystemAudioPlayer::playedFrames() const
{
    return mOutput ? mOutput->renderedFrames() : 0;
}

quint64 SonvexSystemAudioPlayer::outputUnderflows() const
{
    return mOutput ? mOutput->underflows() : 0;
}

// Completion gets 1 when this call built the chain, 0 when it was prepared already, and the
// failing status otherwise, so nonzero alone does not mean failure.
void SonvexSystemAudioPlayer::prepareWithEffects(const std::function<void(qint32)> &completion)
{
    if (mPrepared) {
        completion(0);
        return;
    }
    buildChain([this, completion](qint32 status) {
        if (status) {
            QF_LOG_AUDIO_STATUS(status);
            // The devices stop before the input goes, because pullData reads the input's ring.
            stopDevices();
            mInput.reset();
            destroyAudioSystem();
            completion(status);
            return;
        }
        mPrepared = true;
        mAlignment.reset(mDeviceOffsets, mInputRate);
        // Watched only once the build has stored its rates and channels, which deviceChanged
        // compares against.
        watchDevices();
        completion(1);
    });
}

// Told at once, or once the effects are loaded.
void SonvexSystemAudioPlayer::buildChain(const std::function<void(qint32)> &done)
{
    // Both devices must answer before anything is built or any member is changed.
    const std::optional<DeviceFacts> input = factsOf(mInputDevice, true);
    const std::optional<DeviceFacts> output = factsOf(mOutputDevice, false);
    if (!input || !output) {
        done(kAudioHardwareBadDeviceError);
        return;
    }
    mInputRate = input->sampleRate;
    mInputChannels = input->channels;
    // With a 44100 Hz input and a 48000 Hz output the chain ends at 44100 Hz when the flag is set,
    // at 48000 Hz when not.
    mOutputRate = mUseCaptureDeviceSampleRate ? input->sampleRate : output->sampleRate;
    mOutputChannels = output->channels;
    if (const qint32 status = buildInput(mInputRate)) {
        done(status);
        return;
    }
    // For example, an input of 512 + 32 frames and an output of 512 + 64 give 1120 frames; at
    // 48000 Hz each millisecond of kReadBehindMs adds 48 more.
    mDeviceOffsets = double(input->bufferFrames + input->safetyOffset + output->bufferFrames + output->safetyOffset)
        + kReadBehindMs * mInputRate / 1000;
    buildAudioSystem(output->name, done);
}

// Replaces any earlier input. A nonzero status ends buildChain before the audio system is made.
qint32 SonvexSystemAudioPlayer::buildInput(double rate)
{
    mInput = std::make_unique<SonvexDeviceAudioInput>(mInputDevice);
    mInput->setFailureHandler([this](const platform::Error &error) { restartPlayer(error); });
    return mInput->prepareWithOutputSampleRate(rate);
}

// On the capture's thread.
AudioStatus SonvexSystemAudioPlayer::didRenderAudio(AudioBuffers &buffers, quint32, qint64 sampleTime)
{
    captured(buffers, sampleTime);
    return audiostatus::kNoError;
}

// The input device's own rate changed.
void SonvexSystemAudioPlayer::needsRestart()
{
    // The empty error makes restartPlayer report its general one, with code -1.
    restartPlayer({});
}

// The ring's sound through a varispeed to the output's rate, fitted to its
// channels on the device.
void SonvexSystemAudioPlayer::buildAudioSystem(const QString &outputDevice, const std::function<void(qint32)> &done)
{
    // This object is the converter's data source: the graph's demand for sound arrives in
    // pullData.
    mSourceUnit = std::make_shared<SonvexFormatConverter>(static_cast<SonvexAudioDataSource *>(this));
    mSourceUnit->setStereoWidth(0);
    mDestinationUnit = std::make_shared<QFOutputUnit>(outputDevice, mOutputChannels);
    mDestinationUnit->setLatencyMilliseconds(kOutputLatencyMs);
    mDestinationUnit->setFailureHandler([this](const platform::Error &error) { restartPlayer(error); });
    mDestinationUnit->setLimiterProtection(mConsultant.requiresDistortionControl());
    // Delegate, channel count, formats and settings are all in place before
    // prepareSystemWithEffects is called.
    mAudioSystem = std::make_unique<QFMusicSystem>(mSourceUnit, mDestinationUnit, QFDefaultAudioSystem::EngineMaker {});
    mAudioSystem->setRenderDelegate(this);
    mAudioSystem->setOutputDeviceChannelCount(mOutputChannels);
    mAudioSystem->setInputFormatDescription({ mInputRate, mInputChannels });
    mAudioSystem->setOutputFormatDescription({ mOutputRate, mOutputChannels });
    applyConsultantSettings(mAudioSystem->qualityConsultant());
    mAudioSystem->prepareSystemWithEffects(mEffects, [this, done](bool prepared) {
        // The output belongs to the destination unit, which may be gone if the system was
        // destroyed before the effects were ready.
        mOutput = mDestinationUnit ? mDestinationUnit->deviceOutput() : nullptr;
        if (mOutput)
            mOutput->renderMessages().setWakeUp(&mMessagesWaiting);
        // Effects that loaded without a device output still count as a failure, as play uses
        // mOutput unchecked.
        done(prepared && mOutput ? 0 : audiostatus::kUninitialized);
    });
}

// Mutes the effect within the running graph instead of rebuilding it. Without a system the wish is
// not remembered here.
void SonvexSystemAudioPlayer::setEffectOn(const std::shared_ptr<SonvexEffect> &effect, bool on)
{
    if (!mAudioSystem)
        return;
    if (on)
        mAudioSystem->unmuteEffect(effect);
    else
        mAudioSystem->muteEffect(effect);
}

// mOutput is cleared first, since it comes from the destination unit released below. Calling this
// twice does no harm.
void SonvexSystemAudioPlayer::destroyAudioSystem()
{
    mOutput = nullptr;
    if (mAudioSystem)
        mAudioSystem->destroySystem();
    mAudioSystem.reset();
    mSourceUnit.reset();
    mDestinationUnit.reset();
}

// On an unprepared player this only records the status; no device starts and no error is told.
void SonvexSystemAudioPlayer::play()
{
    const qint64 previous = mStatus;
    mStatus = kStatusPlaying;
    if (!mPrepared)
        return;
    mAlignment.reset(mDeviceOffsets, mInputRate);
    // Only silence captured from here on may lead to a kSoundAfterSilence message.
    mSilentRun = false;
    // What was told while paused is read now.
    mReadsMessages = true;
    mMessagesWaiting.notify();
    // The capture starts first: it fills the ring the output reads, and the output is woken by its
    // unit. If it fails, the output is not started.
    platform::Error failure = mInput->startAudio(this);
    // The output wakes with the capture's pieces rather than on its own.
    mOutput->setFedBy(mInput->unit());
    if (!failure && mAudioSystem->resumePlayback() != 0) {
        const auto *engine = dynamic_cast<const QFAudioGraphEngine *>(mAudioSystem->audioEngine());
        failure = engine && engine->startError() ? engine->startError()
                                                 : platform::Error::make(audioSystemErrorDomain(), audiostatus::kUninitialized,
                                                                         QStringLiteral("the output does not start"));
    }
    if (failure) {
        qCWarning(lcAudioEngine).noquote() << "The system audio does not play" << (previous == kStatusPaused ? "on again:" : ":")
                                           << failure.localizedDescription();
        // Told directly, because restartPlayer says nothing when neither device runs.
        if (mErrorCallback)
            mErrorCallback(failure);
    }
}

// The chain stays prepared for the next play. A restart already queued may still fire, but finds
// no device running and does nothing.
void SonvexSystemAudioPlayer::pause()
{
    mStatus = kStatusPaused;
    mRestartRequested = false;
    stopDevices();
}

// Only the first call acts. It also drops the callbacks, so they must be set again before another
// use.
void SonvexSystemAudioPlayer::stop()
{
    if (mStatus == kStatusStopped)
        return;
    mStatus = kStatusStopped;
    mRestartRequested = false;
    stopDevices();
    mPrepared = false;
    destroyPlayer();
}

// The output stops before the capture that feeds it. Messages still queued afterwards wait for the
// next play.
void SonvexSystemAudioPlayer::stopDevices()
{
    if (mAudioSystem)
        mAudioSystem->pausePlayback();
    if (mInput)
        mInput->stopAudio();
    mReadsMessages = false;
}

void SonvexSystemAudioPlayer::destroyPlayer()
{
    stopDevices();
    // Dropped early, so that device changes are no longer followed while the chain is taken down.
    mDirectory.reset();
    destroyAudioSystem();
    mInput.reset();
    mErrorCallback = nullptr;
    mTerminateCallback = nullptr;
    mSilentCallback = nullptr;
    mSilentSampleCallback = nullptr;
    mNonSilentCallback = nullptr;
}

// On the capture's thread, before the slice is stored.
void SonvexSystemAudioPlayer::captured(AudioBuffers &buffers, qint64 sampleTime)
{
    mAlignment.inputArrived(sampleTime);
    // Scaled in place before the check for silence, so a factor of 0 counts as silence.
    if (mUseSystemVolumeFactor)
        buffers.scale(mSystemVolumeFactor);
    if (mStopPlayerWhenNoAudio)
        checkForSilent(buffers);
}

void SonvexSystemAudioPlayer::checkForSilent(const AudioBuffers &buffers)
{
    float peak = 0;
    for (int channel = 0; channel < buffers.channels(); ++channel)
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            peak = std::max(peak, std::fabs(buffers.channel(channel)[i]));
    // Only exact zeros are silence; a single sample of 0.00001 ends it. Each silent slice sends
    // its frame count.
    if (peak == 0) {
        mSilentRun = true;
        // The exchange lets only the first slice with sound after a silence send a message.
        mCaptureMessages.push({ kSilentSlice, buffers.frames() });
    } else if (mSilentRun.exchange(false)) {
        mCaptureMessages.push({ kSoundAfterSilence, 0 });
    }
}

// On the output's thread: the varispeed's input, a play-through offset behind.
AudioStatus SonvexSystemAudioPlayer::pullData(AudioBuffers &buffers, quint32, qint64 sampleTime)
{
    platform::SampleTimeRing::Status status = platform::SampleTimeRing::kOk;
    switch (mAlignment.fetch(mInput->ring(), buffers, sampleTime, status)) {
    case platform::PlaythroughAlignment::Fetched::Read:
        // The two devices run on clocks of their own, so the varispeed takes the alignment's
        // current rate after each read.
        mSourceUnit->setPlaybackRate(float(mAlignment.playbackRate()));
        break;
    case platform::PlaythroughAlignment::Fetched::ReaderAhead:
        // A reader ahead of the ring is only logged, while a ring error below asks for a restart.
        mOutputMessages.push({ kReaderFellBehind, status });
        break;
    case platform::PlaythroughAlignment::Fetched::RingError:
        mOutputMessages.push({ kRestartWanted, status });
        break;
    case platform::PlaythroughAlignment::Fetched::Silence:
        break;
    }
    // Trouble travels by message, so the render call itself reports no error.
    return audiostatus::kNoError;
}

// On the output's thread: the destination silenced runaway sound.
void SonvexSystemAudioPlayer::audioPlaybackDidInteruptedDuetoError()
{
    // Only asks for the restart, which stops the devices and so is left to the reader of the
    // messages. There is no ring status to pass, hence 0.
    mOutputMessages.push({ kRestartWanted, 0 });
}

void SonvexSystemAudioPlayer::drainMessages()
{
    for (platform::RenderMessageQueue *queue : { &mCaptureMessages, &mOutputMessages })
        while (const std::optional<platform::RenderMessage> message = queue->pop())
            handleMessage(*message);
    // The output's own messages are logged and lead to no restart.
    if (mOutput)
        while (const std::optional<platform::RenderMessage> message = mOutput->renderMessages().pop())
            QF_LOG_AUDIO_STATUS(message->value);
}

void SonvexSystemAudioPlayer::handleMessage(const platform::RenderMessage &message)
{
    switch (message.kind) {
    case kSilentSlice:
        if (mSilentSampleCallback)
            mSilentSampleCallback(true);
        // A slice of 480 frames at 48000 Hz adds 0.01 s, so a hundred of them make one second.
        mSilenceSeconds += double(message.value) / mInputRate;
        if (mSilenceSeconds >= silenceMonitorDuration) {
            // Counting starts over, so lasting silence is told again after each further
            // silenceMonitorDuration.
            mSilenceSeconds = 0;
            if (mSilentCallback)
                mSilentCallback(true);
        }
        return;
    case kSoundAfterSilence:
        if (mSilenceSeconds > 0 && mNonSilentCallback)
            mNonSilentCallback();
        mSilenceSeconds = 0;
        return;
    case kReaderFellBehind:
        qCInfo(lcAudioEngine) << "Sonvex : AudioProcessor buffer error:" << message.value;
        return;
    case kRestartWanted:
        qCWarning(lcAudioEngine) << "AudioProcessor buffer error:" << message.value;
        restartPlayerOnMainThread();
        return;
    }
}

// A burst of failing reads leads to one restart. It is put off to the event loop, so the owner's
// callback does not run inside the loops of drainMessages.
void SonvexSystemAudioPlayer::restartPlayerOnMainThread()
{
    if (mRestartRequested)
        return;
    mRestartRequested = true;
    // With mLater as context, the call is dropped once that object is destroyed.
    QTimer::singleShot(0, &mLater, [this] {
        qCInfo(lcAudioEngine) << "RestartingAudioProcessor";
        restartPlayer({});
    });
}

// The owner answers by building a new player; this one only stops its devices.
void SonvexSystemAudioPlayer::restartPlayer(const platform::Error &error)
{
    // With nobody to tell or nothing running, the request lapses and the flag is cleared for a
    // later one.
    const bool running = (mOutput && mOutput->isRunning()) || (mInput && mInput->isRunning());
    if (!mErrorCallback || !running) {
        mRestartRequested = false;
        return;
    }
    // Stopped before telling, so a second failure from the other device finds nothing running and
    // is not told again.
    stopDevices();
    // The flag below is written after the callback returns, so the owner must keep this player
    // alive until then.
    mErrorCallback(error.isNull() ? platform::Error::make(audioSystemErrorDomain(), -1, QStringLiteral("the system audio player stopped"))
                                  : error);
    mRestartRequested = false;
}

// Failing to open the directory is not fatal: playing goes on, only without reacting to device
// changes.
void SonvexSystemAudioPlayer::watchDevices()
{
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory();
    if (!directory) {
        qCWarning(lcAudioEngine).noquote() << "Device changes are not followed:" << directory.error().localizedDescription();
        return;
    }
    mDirectory = std::move(directory).value();
    mDirectory->setEventHandler([this](const platform::SoundDeviceEvent &event) {
        // The event's device is not looked at; deviceChanged compares both devices, so a change
        // elsewhere has no effect.
        if (event.kind == platform::SoundDeviceEvent::DeviceChanged)
            deviceChanged();
    });
}

// A device's rate or channels changed: a new rate restarts, new channels end
// the play-through for the owner to build it again.
void SonvexSystemAudioPlayer::deviceChanged()
{
    const std::optional<DeviceFacts> input = factsOf(mInputDevice, true);
    const std::optional<DeviceFacts> output = factsOf(mOutputDevice, false);
    if (!input || !output)
        return;
    if (input->channels != mInputChannels || output->channels != mOutputChannels) {
        // Put off, since the owner may take down the player and with it the directory whose
        // handler is running. The callback is checked again because stop may have cleared it by
        // then.
        if (mTerminateCallback)
            QTimer::singleShot(0, &mLater, [this] {
                if (mTerminateCallback)
                    mTerminateCallback();
            });
        return;
    }
    // When the capture's rate is used, mOutputRate holds the input's rate and says nothing about
    // the output device.
    const bool outputRateChanged = !mUseCaptureDeviceSampleRate && output->sampleRate != mOutputRate;
    if (mHandleSampleRateSwitch && outputRateChanged)
        restartPlayer({});
}
