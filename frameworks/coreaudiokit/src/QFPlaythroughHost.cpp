/*
 * Audio is captured from one device into the input unit's ring and played on another through a
 * graph of units whose first unit pulls from that ring. The alignment matches the two devices'
 * sample times and gives the rate at which the first unit plays. The audio threads neither stop
 * nor rebuild anything themselves: they push messages that a timer on the main thread drains, and
 * the stops and restarts happen there. A host has to be initialized before it can start. A restart
 * tears down the capture and the graph and builds them again on the same devices and chain, while
 * the device directory stays open throughout.
 */
#include "QFCoreAudioKit/QFPlaythroughHost.h"

#include "KitDevices.h"
#include "KitStatusLog.h"
#include "QFCoreAudioKit/QFOutputAudioUnit.h"
#include "platform/audio/HalInputUnit.h"
#include "platform/audio/HalOutputUnit.h"
#include "platform/audio/VarispeedUnit.h"
#include "platform/sound/SoundDeviceDirectory.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::AudioBuffers;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kHostSite { "CAPlayThrough", "QFCoreAudioKit/QFCoreAudioKit/QFPlaythroughHost" };
// How often the main thread reads what the output's thread told it.
constexpr int kMessageIntervalMs = 20;
// The output stream's queue ahead of its device.
constexpr int kOutputLatencyMs = 80;
// Six channels are captured in the kit's order, which the output's fold-down reads.
const QStringList kKitSurroundPositions { QStringLiteral("front-left"), QStringLiteral("front-center"), QStringLiteral("front-right"),
                                          QStringLiteral("lfe"), QStringLiteral("rear-left"), QStringLiteral("rear-right") };

// The device, or the system's default one for 0; none when it is not there.
AudioDeviceID resolvedDevice(AudioDeviceID device, bool isInput, AudioDevice &facts)
{
    if (device == kAudioDeviceUnknown) {
        const std::unique_ptr<platform::SoundDeviceDirectory> directory = KitDevices::openDirectory();
        device = !directory ? kAudioDeviceUnknown : isInput ? KitDevices::defaultInput(*directory)
                                                            : KitDevices::defaultOutput(*directory);
        // Facts are left as they were when there is no default device; they are overwritten only
        // once there is an ID to read.
        if (device == kAudioDeviceUnknown) {
            LogError("There is no default %s device", isInput ? "input" : "output");
            return kAudioDeviceUnknown;
        }
    }
    facts = AudioDevice();
    facts.Init(device, isInput);
    // A rate of zero is refused here because SetupBuffers later divides by the output's rate, and
    // a device without channels gives no usable client format.
    if (facts.GetDeviceUID().isEmpty() || facts.CountChannels() == 0 || facts.format().sampleRate <= 0)
        return kAudioDeviceUnknown;
    return device;
}

// Asks the system afresh instead of trusting the facts the host holds, which outlive an unplugged
// device.
bool deviceExists(AudioDeviceID device, bool isInput)
{
    return KitDevices::device(device, isInput).has_value();
}

} // namespace

// The timer is only set up here; finishInitialization starts it, and cleanUp stops it again.
QFPlaythroughHost::QFPlaythroughHost()
{
    mMessageTimer.setInterval(kMessageIntervalMs);
    QObject::connect(&mMessageTimer, &QTimer::timeout, [this] { drainMessages(); });
}

// The status of the initialization is not handed on. After a chain of fewer than two units, for
// example, there is neither input unit nor graph, and startPlaythrough answers kUninitialized.
QFPlaythroughHost::QFPlaythroughHost(AudioDeviceID input, AudioDeviceID output, std::vector<QFAudioUnit *> chain, bool handleCpuIdle)
    : QFPlaythroughHost()
{
    mChain = chain;
    mHandleCpuIdle = handleCpuIdle;
    mRequestedInput = input;
    mRequestedOutput = output;
    initializeAudioPlaythrough(input, output, std::move(chain));
}

// Builds nothing: initializeAudioPlaythrough has to succeed before startPlaythrough can do its
// work.
QFPlaythroughHost::QFPlaythroughHost(AudioDeviceID input, AudioDeviceID, bool handleCpuIdle) : QFPlaythroughHost()
{
    mRequestedInput = input;
    mHandleCpuIdle = handleCpuIdle;
}

// The directory is closed here and not in cleanUp, because restartAudioProcessor calls cleanUp too
// and still needs the device events afterwards.
QFPlaythroughHost::~QFPlaythroughHost()
{
    cleanUp();
    mDirectory.reset();
}

quint32 QFPlaythroughHost::CountChannelsInOutputDevice(AudioDeviceID device)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::CountChannelsInOutputDevice(device);
}

// The chain's first unit takes the captured audio and its last one plays it, so two units are the
// least. An early return leaves whatever was built so far in the members, for cleanUp to take
// down.
AudioStatus QFPlaythroughHost::initializeAudioPlaythrough(AudioDeviceID input, AudioDeviceID output, std::vector<QFAudioUnit *> chain)
{
    mChain = std::move(chain);
    if (mChain.size() < 2)
        return loggedStatus(kHostSite, audiostatus::kInvalidParameter, __LINE__);
    // Comes first because requiresChannelMixer compares the channel counts of the devices found
    // here, and useConverter has to be known before the graph prepares the chain.
    if (const AudioStatus status = setUpDevices(input, output, mChain.back()))
        return status;
    mLastUnit->useConverter = requiresChannelMixer();
    mGraph = std::make_unique<QFAudioGraph>(mChain);
    if (const AudioStatus status = loggedStatus(kHostSite, mGraph->prepare(), __LINE__))
        return status;
    // The units take their devices and callbacks while the graph is not ready to render.
    mGraph->cleaunUpGraph();
    if (const AudioStatus status = attachUnits(mChain.front()))
        return status;
    // The client format exists only once attachUnits has run: the chain works with the input's
    // channels at the output's rate.
    mGraph->setFormatDescription(mInputClientFormat, mInputClientFormat);
    if (const AudioStatus status = loggedStatus(kHostSite, mGraph->updateGraph(), __LINE__))
        return status;
    finishInitialization();
    return audiostatus::kNoError;
}

// The last unit must be a QFOutputAudioUnit, since the converter switch and the post-render hook
// belong to that type. A failed cast leaves mLastUnit null, which startRenderCallback,
// stopRenderCallback and playedFrames allow for.
AudioStatus QFPlaythroughHost::setUpDevices(AudioDeviceID input, AudioDeviceID output, QFAudioUnit *lastUnit)
{
    mLastUnit = dynamic_cast<QFOutputAudioUnit *>(lastUnit);
    if (!mLastUnit)
        return loggedStatus(kHostSite, audiostatus::kInvalidParameter, __LINE__);
    if (const AudioStatus status = loggedStatus(kHostSite, SetupAUHAL(input), __LINE__))
        return status;
    if (resolvedDevice(output, false, mOutputDevice) == kAudioDeviceUnknown)
        return loggedStatus(kHostSite, kAudioHardwareBadDeviceError, __LINE__);
    return audiostatus::kNoError;
}

// The graph holds the units' nodes and is not ready to render.
AudioStatus QFPlaythroughHost::attachUnits(QFAudioUnit *firstUnit)
{
    if (const AudioStatus status = loggedStatus(kHostSite, configureOutputUnit(mOutputDevice.deviceId(), mLastUnit), __LINE__))
        return status;
    mOutputNominalRate = mOutputDevice.format().sampleRate;
    if (const AudioStatus status = loggedStatus(kHostSite, configureFirstUnit(firstUnit, mOutputNominalRate), __LINE__))
        return status;
    mInputNominalRate = mInputDevice.format().sampleRate;
    return loggedStatus(kHostSite, SetupBuffers(), __LINE__);
}

void QFPlaythroughHost::finishInitialization()
{
    ComputeThruOffset();
    AddDeviceListeners();
    mMessageTimer.start();
}

// The capture of the input device.
AudioStatus QFPlaythroughHost::SetupAUHAL(AudioDeviceID input)
{
    if (resolvedDevice(input, true, mInputDevice) == kAudioDeviceUnknown)
        return kAudioHardwareBadDeviceError;
    mInputUnit = std::make_unique<platform::HalInputUnit>();
    mInputUnit->setDevice(mInputDevice.GetDeviceUID(), false);
    mInputUnit->setObserver([this](AudioBuffers &buffers, qint64 sampleTime, qint64) { InputProc(buffers, sampleTime); });
    mInputUnit->setFailureHandler([this](const platform::Error &error) {
        LogError("The playthrough's input failed: %s", qPrintable(error.localizedDescription()));
        devicesFailed();
    });
    return audiostatus::kNoError;
}

// The latency set here is the same constant that ComputeThruOffset counts twice, so the stream's
// queue and the alignment's offset change together.
AudioStatus QFPlaythroughHost::configureOutputUnit(AudioDeviceID, QFAudioUnit *lastUnit)
{
    auto *output = dynamic_cast<platform::HalOutputUnit *>(lastUnit->getAudioUnit());
    if (!output)
        return audiostatus::kInvalidProperty;
    output->setDevice(mOutputDevice.GetDeviceUID());
    output->setLatencyMilliseconds(kOutputLatencyMs);
    output->setFailureHandler([this](const platform::Error &error) {
        LogError("The playthrough's output failed: %s", qPrintable(error.localizedDescription()));
        devicesFailed();
    });
    mLastUnit->setDeviceFormat({ mOutputDevice.format().sampleRate, int(mOutputDevice.CountChannels()) });
    return audiostatus::kNoError;
}

// The varispeed reads the ring; the capture runs at the output's rate (the
// sound server converts the device's own).
AudioStatus QFPlaythroughHost::configureFirstUnit(QFAudioUnit *firstUnit, double outputRate)
{
    mFirstAudioUnit = firstUnit->getAudioUnit();
    if (!mFirstAudioUnit || !mFirstAudioUnit->parameter(platform::VarispeedUnit::kPlaybackRate))
        return audiostatus::kInvalidProperty;
    if (const AudioStatus status = mFirstAudioUnit->setInputCallback(
            0, [this](AudioBuffers &buffers, qint64 sampleTime) { return OutputProc(buffers, sampleTime); }))
        return status;
    // A six-channel input at 44100 Hz with an output at 48000 Hz is captured as six channels at
    // 48000 Hz, so ring and chain share one rate.
    mInputClientFormat = { outputRate, int(mInputDevice.CountChannels()) };
    // Channel positions are named for six channels only; any other count passes an empty list.
    mInputUnit->setChannelMap(mInputClientFormat.channels == int(kKitSurroundPositions.size()) ? kKitSurroundPositions : QStringList());
    return mInputUnit->setOutputFormat(0, mInputClientFormat);
}

// Six channels into a stereo device need the converter; six into six do not, and a stereo or mono
// input never does.
bool QFPlaythroughHost::requiresChannelMixer() const
{
    return mInputDevice.CountChannels() > 2 && CountChannelsInOutputDevice(mOutputDevice.deviceId()) < 3;
}

// A ring of about two seconds of the device's pieces at the capture's rate.
AudioStatus QFPlaythroughHost::SetupBuffers()
{
    // At least one frame, so that a device reporting a buffer of 0 does not cause a division by
    // zero below.
    const double frames = std::max<quint32>(1, mInputDevice.bufferSizeFrames());
    const double rate = mInputClientFormat.sampleRate;
    // Rounded up to whole device pieces: 48000 Hz with pieces of 512 frames gives 93.75, rounded
    // to 94, so 2 * 94 * 512 = 96256 frames, slightly over two seconds.
    mInputUnit->setRingFrames(qsizetype(2 * std::ceil(rate / frames) * frames));
    mBufferDuration = frames / rate;
    return mInputUnit->initialize();
}

// The devices' buffers and safety offsets, and the output stream's queue
// twice: the server may ask for all of it at once while the capture is as
// late with its pieces.
void QFPlaythroughHost::ComputeThruOffset()
{
    const double rate = mInputClientFormat.sampleRate;
    const double offsets = double(mInputDevice.safetyOffset() + mInputDevice.bufferSizeFrames() + mOutputDevice.safetyOffset()
                                  + mOutputDevice.bufferSizeFrames())
        + 2 * kOutputLatencyMs * rate / 1000;
    mAlignment.reset(offsets, rate);
}

// On the capture's thread.
void QFPlaythroughHost::InputProc(AudioBuffers &, qint64 sampleTime)
{
    mAlignment.inputArrived(sampleTime);
}

// On the output's thread: the varispeed's input.
platform::AudioStatus QFPlaythroughHost::OutputProc(AudioBuffers &buffers, qint64 sampleTime)
{
    platform::SampleTimeRing::Status status = platform::SampleTimeRing::kOk;
    switch (mAlignment.fetch(mInputUnit->ring(), buffers, sampleTime, status)) {
    case platform::PlaythroughAlignment::Fetched::Read:
        // Set only after a successful read, so a slice that finds nothing leaves the previous rate
        // in force.
        mFirstAudioUnit->setParameter(platform::VarispeedUnit::kPlaybackRate, platform::AudioScope::Global, 0,
                                      float(mAlignment.playbackRate()));
        if (mHandleCpuIdle)
            checkForSilence(buffers);
        break;
    case platform::PlaythroughAlignment::Fetched::ReaderAhead:
        mOutputMessages.push({ kReaderAhead, status });
        break;
    case platform::PlaythroughAlignment::Fetched::RingError:
        mOutputMessages.push({ kRingError, status });
        break;
    case platform::PlaythroughAlignment::Fetched::Silence:
        break;
    }
    return audiostatus::kNoError;
}

// On the output's thread: ten seconds of nothing but zeros are told once.
void QFPlaythroughHost::checkForSilence(const AudioBuffers &buffers)
{
    const float *samples = buffers.channel(0);
    const bool silent = std::all_of(samples, samples + buffers.frames(), [](float sample) { return sample == 0.0f; });
    if (!silent) {
        mSilentFrames = 0;
        return;
    }
    mSilentFrames += buffers.frames();
    if (double(mSilentFrames) >= kSilenceSecondsBeforeIdle * mInputClientFormat.sampleRate) {
        mSilentFrames = 0;
        mOutputMessages.push({ kSilentForLong, 0 });
    }
}

// A buffer whose largest sample the clip lowers, or that holds a sample
// that is no number, is silenced; one that runs only below -kClipLimit is
// clipped and kept.
QFPlaythroughHost::ClipResult QFPlaythroughHost::clipOutput(AudioBuffers &buffers)
{
    ClipResult result;
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        float *samples = buffers.channel(channel);
        float before = -std::numeric_limits<float>::infinity();
        float after = before;
        bool noNumber = false;
        for (qsizetype i = 0; i < buffers.frames(); ++i) {
            // NaN needs its own flag: comparisons with it are false, so std::max would pass over
            // it and std::clamp would leave it in the buffer.
            if (std::isnan(samples[i])) {
                noNumber = true;
                continue;
            }
            before = std::max(before, samples[i]);
            samples[i] = std::clamp(samples[i], -kClipLimit, kClipLimit);
            after = std::max(after, samples[i]);
        }
        if (noNumber || before != after) {
            std::fill_n(samples, buffers.frames(), 0.0f);
            result.clipped = true;
            // In a channel of nothing but NaN the value is still minus infinity, which leaves the
            // largest value so far unchanged.
            result.largest = std::max(result.largest, after);
        }
        // The last channel alone decides about a runaway, by the values found before it was
        // zeroed. A peak exactly at kClipLimit counts here although it is not clipped.
        if (channel == buffers.channels() - 1)
            result.lastRanAway = noNumber || after >= kClipLimit;
    }
    return result;
}

// On the output's thread, after every slice the chain rendered.
void QFPlaythroughHost::RenderCallback(void *context, AudioBuffers &buffers)
{
    auto *host = static_cast<QFPlaythroughHost *>(context);
    if (host->mProcessedDataOn.load(std::memory_order_acquire))
        if (const ProcessedDataProc function = host->mProcessedData.load(std::memory_order_acquire))
            function(buffers, host->mProcessedDataContext.load(std::memory_order_acquire));
    const ClipResult clip = clipOutput(buffers);
    if (clip.clipped)
        host->mOutputMessages.push({ kClipped, qint64(clip.largest) });
    if (clip.lastRanAway)
        host->mOutputMessages.push({ kRunaway, 0 });
}

void QFPlaythroughHost::registerForProcessedData(ProcessedDataProc function, void *context)
{
    // Context first, function next, flag last: the render thread reads them in the opposite order,
    // so once it sees the flag of a first registration it also sees the function and its context.
    mProcessedDataContext.store(context, std::memory_order_release);
    mProcessedData.store(function, std::memory_order_release);
    mProcessedDataOn = true;
}

void QFPlaythroughHost::startRenderCallback()
{
    if (mLastUnit)
        mLastUnit->setPostRenderProc(&QFPlaythroughHost::RenderCallback, this);
}

void QFPlaythroughHost::stopRenderCallback()
{
    if (mLastUnit)
        mLastUnit->setPostRenderProc(nullptr, nullptr);
}

// Gives 0 while there is no last unit or its audio unit is not a HalOutputUnit.
qint64 QFPlaythroughHost::playedFrames() const
{
    const auto *output = mLastUnit ? dynamic_cast<const platform::HalOutputUnit *>(mLastUnit->getAudioUnit()) : nullptr;
    return output ? output->renderedFrames() : 0;
}

AudioStatus QFPlaythroughHost::startInputAndGraph()
{
    // The capture starts before the graph, so pieces can already arrive when the first unit begins
    // to read; if it fails, the graph is not started at all.
    if (const platform::Error error = mInputUnit->start()) {
        LogError("The playthrough's input does not start: %s", qPrintable(error.localizedDescription()));
        return loggedStatus(kHostSite, kAudioHardwareNotRunningError, __LINE__);
    }
    return loggedStatus(kHostSite, mGraph->startGraph(), __LINE__);
}

AudioStatus QFPlaythroughHost::startPlaythrough()
{
    if (IsRunning())
        return audiostatus::kNoError;
    if (!mInputUnit || !mGraph)
        return loggedStatus(kHostSite, audiostatus::kUninitialized, __LINE__);
    // The alignment and the silence count are touched by the audio threads, so both are reset
    // before either thread starts.
    ComputeThruOffset();
    mSilentFrames = 0;
    startRenderCallback();
    if (const AudioStatus status = startInputAndGraph()) {
        // When the input started but the graph did not, IsRunning is still true and this stops the
        // input again.
        stopPlaythrough();
        return status;
    }
    // Cleared only after a successful start: a failed resume leaves the host paused, and the next
    // device change may try again.
    mIdlePaused = false;
    return audiostatus::kNoError;
}

AudioStatus QFPlaythroughHost::stopPlaythrough()
{
    if (!IsRunning())
        return audiostatus::kNoError;
    mInputUnit->stop();
    const AudioStatus status = loggedStatus(kHostSite, mGraph->stopGraph(), __LINE__);
    // The hook is taken away only after the graph was told to stop.
    stopRenderCallback();
    return status;
}

// One running half is enough, so that stopPlaythrough also ends a start that got only halfway.
bool QFPlaythroughHost::IsRunning() const
{
    return (mInputUnit && mInputUnit->isRunning()) || (mGraph && mGraph->isGraphRunning());
}

// Uses the device IDs found earlier and not the requested ones, so a host that began on the
// default device stays with that device when the default changes.
AudioStatus QFPlaythroughHost::restartAudioProcessor()
{
    ++mRestarts;
    cleanUp();
    const AudioStatus initialized = initializeAudioPlaythrough(mInputDevice.deviceId(), mOutputDevice.deviceId(), mChain);
    if (initialized) {
        mWaitingForDevices = true;
        // The initialization may have failed before it opened the directory, and without device
        // events the host would wait forever.
        AddDeviceListeners();
        return initialized;
    }
    const AudioStatus status = startPlaythrough();
    // The graph was built anew, so each unit is given its parameters again.
    for (QFAudioUnit *unit : mChain)
        unit->reApplyParameters();
    return status;
}

// Stops first, so that neither the capture nor the graph runs while it is destroyed. The chain,
// the device facts and the directory are kept, as restartAudioProcessor builds from them.
void QFPlaythroughHost::cleanUp()
{
    stopPlaythrough();
    mMessageTimer.stop();
    mInputUnit.reset();
    detachUnits();
    mGraph.reset();
    // Only borrowed from the chain's first unit, so it is forgotten along with the graph.
    mFirstAudioUnit = nullptr;
}

void QFPlaythroughHost::detachUnits()
{
    if (mGraph)
        mGraph->clearConnetions();
}

void QFPlaythroughHost::clearPlayThrough()
{
    if (mGraph)
        mGraph->clearConnetions();
}

// The new chain is the complete list after the change, not just the unit that is added.
AudioStatus QFPlaythroughHost::addEffect(QFAudioUnit *unit, std::vector<QFAudioUnit *> newChain)
{
    return changeChain({ unit }, true, std::move(newChain));
}

AudioStatus QFPlaythroughHost::removeEffect(QFAudioUnit *unit, std::vector<QFAudioUnit *> newChain)
{
    return changeChain({ unit }, false, std::move(newChain));
}

AudioStatus QFPlaythroughHost::addEffects(const std::vector<QFAudioUnit *> &units, std::vector<QFAudioUnit *> newChain)
{
    return changeChain(units, true, std::move(newChain));
}

AudioStatus QFPlaythroughHost::removeEffects(const std::vector<QFAudioUnit *> &units, std::vector<QFAudioUnit *> newChain)
{
    return changeChain(units, false, std::move(newChain));
}

// The host stops while the chain is connected again and starts afresh, its
// clocks aligned again.
AudioStatus QFPlaythroughHost::changeChain(const std::vector<QFAudioUnit *> &units, bool adding, std::vector<QFAudioUnit *> newChain)
{
    // Kept even when there is no graph yet, so that a later restart builds the new chain.
    mChain = newChain;
    if (!mGraph)
        return loggedStatus(kHostSite, audiostatus::kUninitialized, __LINE__);
    // Read before the stop, which would make it false. A host paused for silence, or one whose
    // graph failed to update, is left stopped.
    const bool playing = !mIdlePaused && IsRunning();
    stopPlaythrough();
    for (QFAudioUnit *unit : units)
        adding ? mGraph->addNode(unit) : mGraph->removeNode(unit);
    mGraph->updateNodeList(std::move(newChain));
    const AudioStatus updated = loggedStatus(kHostSite, mGraph->updateGraph(), __LINE__);
    if (!playing || updated)
        return updated;
    return startPlaythrough();
}

// The host follows its devices on a connection of its own for as long as it
// lives, so that it sees them come back after they went.
void QFPlaythroughHost::AddDeviceListeners()
{
    // A rebuild comes through here again and keeps the connection it has.
    if (mDirectory)
        return;
    mDirectory = KitDevices::openDirectory();
    if (!mDirectory) {
        LogError("The playthrough does not follow its devices: no sound server answers");
        return;
    }
    mDirectory->setEventHandler([this](const platform::SoundDeviceEvent &event) { deviceEvent(event); });
}

void QFPlaythroughHost::deviceEvent(const platform::SoundDeviceEvent &event)
{
    // The host is bound to the devices it found, so a new default does not concern it.
    if (event.kind == platform::SoundDeviceEvent::DefaultsChanged)
        return;
    // While waiting, an event of any other kind serves only as an occasion to look whether both
    // devices are there.
    if (mWaitingForDevices) {
        if (deviceExists(mInputDevice.deviceId(), true) && deviceExists(mOutputDevice.deviceId(), false)) {
            mWaitingForDevices = false;
            LogError("RestartingAudioProcessor as its devices are back");
            restartSoon(0);
        }
        return;
    }
    if (event.kind == platform::SoundDeviceEvent::DeviceRemoved) {
        if (!deviceExists(mInputDevice.deviceId(), true) || !deviceExists(mOutputDevice.deviceId(), false))
            devicesFailed();
        return;
    }
    if (event.kind != platform::SoundDeviceEvent::DeviceChanged)
        return;
    // A pause for silence keeps the graph and the input unit, so playing resumes without a
    // rebuild.
    if (mIdlePaused && inputDevicePlays()) {
        startPlaythrough();
        return;
    }
    checkInputSampleRateAndRestart();
}

// Whether some program plays into the input device: for a sink's monitor,
// into that sink.
bool QFPlaythroughHost::inputDevicePlays() const
{
    const QString name = mInputDevice.GetDeviceUID();
    const auto inputs = mDirectory->devices(platform::SoundDirection::Input);
    const auto outputs = mDirectory->devices(platform::SoundDirection::Output);
    if (!inputs || !outputs)
        return false;
    for (const platform::SoundDevice &input : *inputs) {
        if (input.name != name)
            continue;
        if (!input.isMonitor)
            return input.running;
        return std::any_of(outputs->begin(), outputs->end(),
                           [&input](const platform::SoundDevice &sink) { return sink.name == input.monitorOf && sink.running; });
    }
    return false;
}

// A new rate on either device builds the host again.
void QFPlaythroughHost::checkInputSampleRateAndRestart()
{
    AudioDevice input;
    input.Init(mInputDevice.deviceId(), true);
    AudioDevice output;
    output.Init(mOutputDevice.deviceId(), false);
    const double inputRate = input.format().sampleRate;
    const double outputRate = output.format().sampleRate;
    // A device that cannot be read gives no positive rate and does not count as changed. An output
    // going from 48000 to 44100 Hz does, because the capture format and the ring were made for the
    // old rate.
    if ((inputRate > 0 && inputRate != mInputNominalRate) || (outputRate > 0 && outputRate != mOutputNominalRate)) {
        LogError("RestartingAudioProcessor due to audio property changes %d\n", 0);
        restartSoon(0);
    }
}

// A device went, or its stream failed: the host stops, and builds itself
// again at once when both devices are still there, else when they are back.
void QFPlaythroughHost::devicesFailed()
{
    stopPlaythrough();
    if (deviceExists(mInputDevice.deviceId(), true) && deviceExists(mOutputDevice.deviceId(), false))
        restartSoon(0);
    else
        mWaitingForDevices = true;
}

// Later on the main thread, once however often it is asked meanwhile.
void QFPlaythroughHost::restartSoon(int delayMs)
{
    // The first request sets the time: a restart already waiting for its delay is not brought
    // forward by a later one with 0.
    if (mRestartPending)
        return;
    mRestartPending = true;
    // Goes through the event loop even for 0, since a caller may be a handler of the very unit the
    // restart destroys. With the timer as context, the call is dropped if the host is destroyed
    // first.
    QTimer::singleShot(delayMs, &mMessageTimer, [this] {
        // Cleared before the rebuild, so that a failure during it can ask for another restart.
        mRestartPending = false;
        restartAudioProcessor();
    });
}

void QFPlaythroughHost::drainMessages()
{
    while (const std::optional<platform::RenderMessage> message = mOutputMessages.pop())
        handleMessage(*message);
}

void QFPlaythroughHost::handleMessage(const platform::RenderMessage &message)
{
    switch (message.kind) {
    // A reader ahead of the capture is only logged, whereas a ring error rebuilds the host.
    case kReaderAhead:
        LogWarning("Sonvex : AudioProcessor buffer error: %d", int(message.value));
        return;
    case kRingError:
        LogError("AudioProcessor buffer error: %d", int(message.value));
        LogError("RestartingAudioProcessor due to buffer error");
        restartSoon(0);
        return;
    case kClipped:
        LogWarning("Clipped to value %f \n", double(message.value));
        return;
    case kRunaway:
        // Several slices may report a runaway before the stop takes hold; the first one stops the
        // host and the rest are ignored.
        if (mRestartPending)
            return;
        LogError("In RenderCallback max %f \n", double(kClipLimit));
        stopPlaythrough();
        restartSoon(kClipRestartDelayMs);
        return;
    case kSilentForLong:
        if (mIdlePaused)
            return;
        // The message timer keeps running and the units stay; deviceEvent resumes playing once
        // something plays into the input again.
        mIdlePaused = true;
        stopPlaythrough();
        return;
    }
}
