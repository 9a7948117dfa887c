#pragma once

#include "QFCoreAudioKit/AudioDevice.h"
#include "QFCoreAudioKit/QFAudioGraph.h"
#include "platform/audio/PlaythroughAlignment.h"
#include "platform/audio/RenderMessageQueue.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace platform {
class HalInputUnit;
class SoundDeviceDirectory;
struct SoundDeviceEvent;
} // namespace platform
class QFOutputAudioUnit;

// Plays what an input device records through a chain of kit units to an
// output device: the capture is kept in a ring of about two seconds at the
// output's rate, the chain's first unit (a varispeed) reads it a
// play-through offset behind at the rate that follows the drift between the
// two devices' clocks, and the chain's last unit (a QFOutputAudioUnit) plays
// it. Runaway output is clipped, and a runaway last channel stops the host
// and starts it again half a second later; with CPU idle handling, ten
// seconds of silence stop it until the input device plays again. A ring
// error, a new rate on either device, or a device that goes and comes back
// builds it again. Made, driven and told of changes on the main thread, each
// host on a device connection of its own; the render threads only tell the
// main thread.
class QFCOREAUDIOKIT_EXPORT QFPlaythroughHost
{
public:
    using ProcessedDataProc = void (*)(platform::AudioBuffers &buffers, void *context);
    static constexpr double kSilenceSecondsBeforeIdle = 10.0;
    static constexpr float kClipLimit = 500.0f;
    static constexpr int kClipRestartDelayMs = 500;

    QFPlaythroughHost();
    // Initialises at once; 0 for a device is the system's default one.
    QFPlaythroughHost(AudioDeviceID input, AudioDeviceID output, std::vector<QFAudioUnit *> chain, bool handleCpuIdle);
    // Initialises nothing: the output is given later.
    QFPlaythroughHost(AudioDeviceID input, AudioDeviceID second, bool handleCpuIdle);
    virtual ~QFPlaythroughHost();
    QFPlaythroughHost(const QFPlaythroughHost &) = delete;
    QFPlaythroughHost &operator=(const QFPlaythroughHost &) = delete;

    // The chain has at least two units: a varispeed first, a QFOutputAudioUnit
    // last. kAudioHardwareBadDeviceError without such a device (none by
    // default, too); the first failure's status otherwise.
    virtual AudioStatus initializeAudioPlaythrough(AudioDeviceID input, AudioDeviceID output, std::vector<QFAudioUnit *> chain);
    virtual AudioStatus startPlaythrough();
    virtual AudioStatus stopPlaythrough();
    virtual AudioStatus restartAudioProcessor();
    virtual bool IsRunning() const;
    virtual void cleanUp();

    // The chain changed while it plays (or is idle): the units' nodes come
    // or go and the chain is connected again.
    AudioStatus addEffect(QFAudioUnit *unit, std::vector<QFAudioUnit *> newChain);
    AudioStatus removeEffect(QFAudioUnit *unit, std::vector<QFAudioUnit *> newChain);
    AudioStatus addEffects(const std::vector<QFAudioUnit *> &units, std::vector<QFAudioUnit *> newChain);
    AudioStatus removeEffects(const std::vector<QFAudioUnit *> &units, std::vector<QFAudioUnit *> newChain);
    void clearPlayThrough();

    // Hands every rendered slice to the function first, on the output's thread.
    void registerForProcessedData(ProcessedDataProc function, void *context);
    void turnOnProcessDataCallBack() { mProcessedDataOn = true; }
    void turnOffProcessDataCallBack() { mProcessedDataOn = false; }
    // Read at the next initialisation.
    void setHandleCPU_Idle(bool handle) { mHandleCpuIdle = handle; }
    bool isIdlePaused() const { return mIdlePaused; }
    platform::AudioFormat getoutputStreamDescription() const { return mInputClientFormat; }
    static quint32 CountChannelsInOutputDevice(AudioDeviceID device);
    void registerForAudioSilenceCheckCallBack(AudioDeviceID) {}
    void unregisterForAudioSilenceCheck(AudioDeviceID) {}

    AudioDeviceID inputDeviceId() const { return mInputDevice.deviceId(); }
    AudioDeviceID outputDeviceId() const { return mOutputDevice.deviceId(); }
    // How often the host was built again since it was made.
    int restartCount() const { return mRestarts; }
    // The frames the output played since it last started.
    qint64 playedFrames() const;

    struct ClipResult
    {
        bool clipped = false;     // some buffer was silenced
        float largest = 0;        // the largest sample a silenced buffer was clipped to
        bool lastRanAway = false; // the last buffer reached kClipLimit, or held a sample that is no number
    };
    // Clips every buffer to ±kClipLimit; a buffer whose largest sample was
    // above it, or that held a sample that is no number, is silenced.
    static ClipResult clipOutput(platform::AudioBuffers &buffers);

protected:
    enum MessageKind : qint32 {
        kReaderAhead = 1,
        kRingError,
        kRunaway,
        kSilentForLong,
        kClipped,
    };

    // The steps of initialisation: the two devices and the chain's last
    // unit; then, with the units' nodes in a graph not ready to render, the
    // output's device, the first unit's input and the ring; then the clocks
    // and the device listeners.
    AudioStatus setUpDevices(AudioDeviceID input, AudioDeviceID output, QFAudioUnit *lastUnit);
    AudioStatus attachUnits(QFAudioUnit *firstUnit);
    void finishInitialization();
    // Takes the units' nodes out of the graph before it goes.
    virtual void detachUnits();

    AudioStatus SetupAUHAL(AudioDeviceID input);
    AudioStatus configureOutputUnit(AudioDeviceID output, QFAudioUnit *lastUnit);
    AudioStatus configureFirstUnit(QFAudioUnit *firstUnit, double outputRate);
    bool requiresChannelMixer() const;
    AudioStatus SetupBuffers();
    void ComputeThruOffset();
    void AddDeviceListeners();
    void checkInputSampleRateAndRestart();
    // The render callbacks.
    void InputProc(platform::AudioBuffers &buffers, qint64 sampleTime);
    platform::AudioStatus OutputProc(platform::AudioBuffers &buffers, qint64 sampleTime);
    static void RenderCallback(void *host, platform::AudioBuffers &buffers);
    void startRenderCallback();
    void stopRenderCallback();

    std::vector<QFAudioUnit *> mChain;
    AudioDevice mInputDevice;
    AudioDevice mOutputDevice;
    AudioDeviceID mRequestedInput = kAudioDeviceUnknown;
    AudioDeviceID mRequestedOutput = kAudioDeviceUnknown;
    std::unique_ptr<platform::HalInputUnit> mInputUnit;
    platform::AudioFormat mInputClientFormat;
    double mInputNominalRate = 0;
    double mOutputNominalRate = 0;
    double mBufferDuration = 0;
    bool mHandleCpuIdle = true;
    bool mIdlePaused = false;
    std::unique_ptr<QFAudioGraph> mGraph;
    bool mWaitingForDevices = false;
    int mRestarts = 0;

private:
    AudioStatus startInputAndGraph();
    AudioStatus changeChain(const std::vector<QFAudioUnit *> &units, bool adding, std::vector<QFAudioUnit *> newChain);
    void checkForSilence(const platform::AudioBuffers &buffers);
    void drainMessages();
    void handleMessage(const platform::RenderMessage &message);
    void deviceEvent(const platform::SoundDeviceEvent &event);
    bool inputDevicePlays() const;
    void devicesFailed();
    void restartSoon(int delayMs);

    QFOutputAudioUnit *mLastUnit = nullptr;
    platform::AudioUnit *mFirstAudioUnit = nullptr;
    platform::PlaythroughAlignment mAlignment;
    std::atomic<bool> mProcessedDataOn = false;
    std::atomic<ProcessedDataProc> mProcessedData = nullptr;
    std::atomic<void *> mProcessedDataContext = nullptr;
    // The output's own: silent frames in a row.
    qint64 mSilentFrames = 0;
    platform::RenderMessageQueue mOutputMessages;
    std::unique_ptr<platform::SoundDeviceDirectory> mDirectory;
    bool mRestartPending = false;
    QTimer mMessageTimer;
};
