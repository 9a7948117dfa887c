#pragma once

#include "helper/audioengine/QFMusicRenderDelegate.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexAudioDataSource.h"
#include "helper/audioengine/SonvexAudioInputObserver.h"
#include "platform/audio/MainThreadWakeUp.h"
#include "platform/audio/PlaythroughAlignment.h"
#include "platform/audio/RenderMessageQueue.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class HalOutputUnit;
class SoundDeviceDirectory;
} // namespace platform
class QFMusicSystem;
class QFOutputUnit;
class SonvexDeviceAudioInput;
class SonvexEffect;
class SonvexFormatConverter;

// Plays what arrives on one input device (a source, or a sink's monitor) on
// to one output device while it is recorded, so that the user keeps hearing
// it: the capture is kept in a ring by its sample time, and the output pulls
// it out a play-through offset behind through a varispeed whose rate follows
// the drift between the two devices' clocks, in a music system whose source
// pulls from the ring and whose destination fits the sound to the output's
// channels. Devices are the numbers of the device list. Made, driven and
// called back on the main thread; the capture and the output run on the
// sound server's threads and tell the main thread through lock-free queues,
// which wake it when they have something to tell.
class SonvexSystemAudioPlayer : private SonvexAudioDataSource, private QFMusicRenderDelegate, private SonvexAudioInputObserver
{
public:
    enum Status : qint64 {
        kStatusNew = 0,
        kStatusPlaying = 4,
        kStatusPaused = 5,
        kStatusStopped = 6,
    };
    static constexpr double silenceMonitorDuration = 10.0;

    using ErrorCallback = std::function<void(const platform::Error &error)>;
    using Callback = std::function<void()>;
    using FlagCallback = std::function<void(bool)>;

    SonvexSystemAudioPlayer(quint32 inputDevice, quint32 outputDevice);
    ~SonvexSystemAudioPlayer() override;
    SonvexSystemAudioPlayer(const SonvexSystemAudioPlayer &) = delete;
    SonvexSystemAudioPlayer &operator=(const SonvexSystemAudioPlayer &) = delete;

    // Builds the chain; the completion hears 1 when it is ready, 0 when it
    // already was, or the status that stopped it (the player is then not
    // prepared, and a later call tries again). Without effects it is told
    // before this returns; effects are loaded first, on the main thread.
    void prepareWithEffects(const std::function<void(qint32)> &completion);
    // The effects the next preparation puts into the chain, in order.
    void setEffects(QList<std::shared_ptr<SonvexEffect>> effects) { mEffects = std::move(effects); }
    // Switches a prepared chain's effect on or off while it plays.
    void setEffectOn(const std::shared_ptr<SonvexEffect> &effect, bool on);
    void play();
    void pause();
    void stop();

    qint64 playerStatus() const { return mStatus; }
    bool isPrepared() const { return mPrepared; }
    double silenceDuration() const { return mSilenceSeconds; }

    void setUseCaptureDeviceSampleRate(bool use) { mUseCaptureDeviceSampleRate = use; }
    void setHandleSampleRateSwitch(bool handle) { mHandleSampleRateSwitch = handle; }
    void setUseSystemVolumeFactor(bool use) { mUseSystemVolumeFactor = use; }
    void setSystemVolumeFactor(double factor) { mSystemVolumeFactor = float(factor); }
    // Handed to the player's quality consultant: the gain on what is played
    // through, and whether the output's limiters keep each channel under full scale.
    void setPreampGainFactor(double factor);
    void setRequiresDistortionControl(bool required);
    void setSystemAudioProfile(qint64 profile) { mConsultant.setSystemProfile(profile); }
    void setDeviceProfile(qint64 profile) { mConsultant.setDeviceProfile(profile); }

    void informError(ErrorCallback callback) { mErrorCallback = std::move(callback); }
    void informPlaythroughTermination(Callback callback) { mTerminateCallback = std::move(callback); }
    void informSilentAudio(FlagCallback callback);
    void informSilentAudioSample(FlagCallback callback) { mSilentSampleCallback = std::move(callback); }
    void registerNonSilentAudioSampleCallback(Callback callback) { mNonSilentCallback = std::move(callback); }

    // The frames the output has played since it last started.
    qint64 playedFrames() const;
    // How often the output device ran dry meanwhile.
    quint64 outputUnderflows() const;

private:
    enum MessageKind : qint32 {
        kSilentSlice = 1,
        kSoundAfterSilence,
        kRestartWanted,
        kReaderFellBehind,
    };

    void buildChain(const std::function<void(qint32)> &done);
    qint32 buildInput(double rate);
    void buildAudioSystem(const QString &outputDevice, const std::function<void(qint32)> &done);
    void applyConsultantSettings(QFQualityConsultant &consultant) const;
    void destroyAudioSystem();
    platform::AudioStatus didRenderAudio(platform::AudioBuffers &buffers, quint32 frames, qint64 sampleTime) override;
    void needsRestart() override;
    void captured(platform::AudioBuffers &buffers, qint64 sampleTime);
    void checkForSilent(const platform::AudioBuffers &buffers);
    platform::AudioStatus pullData(platform::AudioBuffers &buffers, quint32 frames, qint64 sampleTime) override;
    void didPlayAudioData(const platform::AudioBuffers &, quint32) override {}
    void audioPlaybackDidInterupted() override {}
    void audioPlaybackDidInteruptionResumed() override {}
    void didUpdateSourceMode() override {}
    void audioPlaybackDidInteruptedDuetoError() override;
    void drainMessages();
    void handleMessage(const platform::RenderMessage &message);
    void restartPlayerOnMainThread();
    void restartPlayer(const platform::Error &error);
    void watchDevices();
    void deviceChanged();
    void stopDevices();
    void destroyPlayer();

    quint32 mInputDevice;
    quint32 mOutputDevice;
    qint64 mStatus = kStatusNew;
    bool mPrepared = false;
    QList<std::shared_ptr<SonvexEffect>> mEffects;
    bool mUseCaptureDeviceSampleRate = false;
    bool mHandleSampleRateSwitch = true;
    std::atomic<bool> mUseSystemVolumeFactor = false;
    std::atomic<float> mSystemVolumeFactor = 1.0f;
    std::atomic<bool> mStopPlayerWhenNoAudio = false;
    double mSilenceSeconds = 0;
    bool mRestartRequested = false;

    ErrorCallback mErrorCallback;
    Callback mTerminateCallback;
    FlagCallback mSilentCallback;
    FlagCallback mSilentSampleCallback;
    Callback mNonSilentCallback;

    std::atomic<bool> mSilentRun = false;
    platform::PlaythroughAlignment mAlignment;

    double mDeviceOffsets = 0;
    double mInputRate = 0;
    double mOutputRate = 0;
    int mInputChannels = 0;
    int mOutputChannels = 0;
    QFQualityConsultant mConsultant;
    std::unique_ptr<SonvexDeviceAudioInput> mInput;
    std::shared_ptr<SonvexFormatConverter> mSourceUnit;
    std::shared_ptr<QFOutputUnit> mDestinationUnit;
    std::unique_ptr<QFMusicSystem> mAudioSystem;
    // The destination's device, while the system is built.
    platform::HalOutputUnit *mOutput = nullptr;
    // The queues are read while the player plays.
    bool mReadsMessages = false;
    platform::MainThreadWakeUp mMessagesWaiting;
    platform::RenderMessageQueue mCaptureMessages;
    platform::RenderMessageQueue mOutputMessages;
    std::unique_ptr<platform::SoundDeviceDirectory> mDirectory;
    // What the main thread is to run later goes with the player.
    QObject mLater;
};
