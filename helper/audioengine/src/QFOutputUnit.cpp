/*
 * Puts a channel fitting unit between the audio chain and the output device, so that sound runs
 * from the chain to the fitting and on to the device. Settings are kept in members and applied
 * while the nodes are loaded, because the fitting is made only then. Loading must therefore come
 * before formats and connections. The fitting takes the chain's format on its input, and on its
 * output the same device format that is passed to the base class.
 */
#include "helper/audioengine/QFOutputUnit.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFAudioGraphEngineNode.h"
#include "helper/audioengine/QFOutputChannelFitting.h"

namespace audiostatus = platform::audiostatus;

namespace {

platform::AudioComponentDescription outputDescription(const QString &device)
{
    using namespace platform::audiocodes;
    // An empty device name selects the remote output component, any other name the HAL output.
    return device.isEmpty() ? QFAudioComponentDescription::getRemoteOutputDescription()
                            : platform::AudioComponentDescription { kTypeOutput, kSubTypeHalOutput, kManufacturerSystem, 0, 0 };
}

} // namespace

QFOutputUnit::QFOutputUnit(const QString &device, int deviceChannels)
    : QFDestinationUnit(outputDescription(device)), mDevice(device), mDeviceChannels(deviceChannels)
{
    setUnitType(kUnitType);
}

QFOutputUnit::~QFOutputUnit() = default;

void QFOutputUnit::setLimiterProtection(bool protect)
{
    // Stored for the next load as well as passed on, since the fitting may not exist yet.
    mProtect = protect;
    if (QFOutputChannelFitting *fitting = channelFitting())
        fitting->setLimiterProtection(protect);
}

platform::HalOutputUnit *QFOutputUnit::deviceOutput() const
{
    return dynamic_cast<platform::HalOutputUnit *>(nodeUnit());
}

QFOutputChannelFitting *QFOutputUnit::channelFitting() const
{
    // The static cast holds because the only unit mFitting adopts is the QFOutputChannelFitting
    // made during loading.
    return mFitting ? static_cast<QFOutputChannelFitting *>(mFitting->audioUnit()) : nullptr;
}

// The device's node in the graph, and the fitting beside it.
void QFOutputUnit::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    QFDestinationUnit::loadAudioNodesIntoGraph(engine, [this, completion](const platform::Error &error) {
        if (platform::HalOutputUnit *output = deviceOutput()) {
            output->setDevice(mDevice);
            output->setLatencyMilliseconds(mLatencyMilliseconds);
            output->setFailureHandler(mFailureHandler);
        }
        // Made anew on each load, so it has to be given all the stored settings again.
        auto fitting = std::make_unique<QFOutputChannelFitting>();
        fitting->setOutputDevice(mDeviceChannels);
        fitting->setEnable5_1OutptudevicePlayback(mEnable51);
        fitting->setEnableStereoPlaybackIn5_1Outptudevice(mEnableStereoIn51);
        fitting->setLimiterProtection(mProtect);
        // The description is empty because the node takes over a finished unit instead of having
        // one made from it.
        mFitting = std::make_shared<QFAudioGraphEngineNode>(platform::AudioComponentDescription {});
        mFitting->adoptStandAloneUnit(std::move(fitting));
        completion(error);
    });
}

qint32 QFOutputUnit::unloadUnitFromEngine(QFAudioEngine &engine)
{
    const qint32 status = QFDestinationUnit::unloadUnitFromEngine(engine);
    // From here channelFitting() returns null, so format calls pass the fitting by until the next
    // load.
    mFitting.reset();
    return status;
}

qint32 QFOutputUnit::applyInputFormat(const platform::AudioFormat &format)
{
    platform::AudioUnit *fitting = channelFitting();
    // Without a fitting there is nothing to set, which counts as success; an equal format isn't
    // set again.
    if (!fitting || fitting->inputFormat(0) == format)
        return audiostatus::kNoError;
    return fitting->setInputFormat(0, format);
}

// The device plays the chain's rate on its own channels.
qint32 QFOutputUnit::applyOutputFormat(const platform::AudioFormat &format)
{
    // Only the chain's rate is used: 48000 Hz with 6 channels on a two-channel device becomes
    // 48000 Hz with 2.
    const platform::AudioFormat device { format.sampleRate, mDeviceChannels };
    if (platform::AudioUnit *fitting = channelFitting(); fitting && fitting->outputFormat(0) != device)
        if (const qint32 status = fitting->setOutputFormat(0, device))
            return status;
    return QFDestinationUnit::applyOutputFormat(device);
}

// The chain into the fitting, the fitting into the device.
qint32 QFOutputUnit::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    QFAudioEngineNode *from = upstream ? upstream->getOutputAudioUnit() : nullptr;
    QFAudioEngineNode *device = engineNode().node();
    // If any of the three nodes is missing, the base class makes the connection and the fitting is
    // left out.
    if (!from || !mFitting || !device)
        return QFDestinationUnit::connectToUnit(upstream, engine);
    // Initialised before the wiring, so a failure here leaves the graph without new connections.
    if (const qint32 status = mFitting->audioUnit()->initialize())
        return status;
    if (const qint32 status = engine.connectSourceUnit(*from, *mFitting, quint8(upstream->engineNode().outputBus()), 0))
        return status;
    return engine.connectSourceUnit(*mFitting, *device, 0, 0);
}

qint32 QFOutputUnit::removeConnectionfromGraph(QFAudioEngine &engine)
{
    // Takes back both connections made in connectToUnit() before the base class does its own
    // removal.
    if (mFitting)
        engine.disconnectDestinationUnit(*mFitting);
    if (QFAudioEngineNode *device = engineNode().node())
        engine.disconnectDestinationUnit(*device);
    return QFDestinationUnit::removeConnectionfromGraph(engine);
}
