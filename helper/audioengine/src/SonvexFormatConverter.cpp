/*
 * Adds an optional dynamics processor behind the node of a data pull unit and passes rate changes
 * to its varispeed unit. With mEnableDRC set, loading adds the second node, connectToUnit feeds
 * the unit's own node into it, and getOutputAudioUnit hands it out, so that the next effect
 * connects behind it. Disconnecting and unloading deal with the second node first and leave the
 * rest to SonvexDataPullUnit.
 */
#include "helper/audioengine/SonvexFormatConverter.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "platform/audio/DynamicsProcessorUnit.h"
#include "platform/audio/VarispeedUnit.h"

namespace audiostatus = platform::audiostatus;

namespace {

// Gives null both for a missing node and for a node whose unit is of another kind, so callers need
// one test only.
platform::DynamicsProcessorUnit *dynamicsOf(const std::shared_ptr<QFAudioEngineNode> &node)
{
    return node ? dynamic_cast<platform::DynamicsProcessorUnit *>(node->audioUnit()) : nullptr;
}

} // namespace

void SonvexFormatConverter::setAudioDuckingEnabled(bool enabled)
{
    // Before the processor is loaded only the flag is kept; connectToUnit applies the preset
    // later.
    mDucking = enabled;
    if (mEnableDRC)
        setDRCDefaultValues();
}

void SonvexFormatConverter::setDRCDefaultValues()
{
    if (platform::DynamicsProcessorUnit *dynamics = dynamicsOf(mDynamics))
        dynamics->applyPlaythroughPreset(mDucking);
}

void SonvexFormatConverter::setPlaybackRate(float rate)
{
    if (platform::AudioUnit *varispeed = nodeUnit())
        varispeed->setParameter(platform::VarispeedUnit::kPlaybackRate, platform::AudioScope::Global, 0, rate);
}

void SonvexFormatConverter::qf_didChangeParameter(quint32 id)
{
    if (id == kPlaybackRate && engineNode().node() && engineNode().node()->supportsParameter(id))
        setPlaybackRate(valueForParameterId(id));
}

void SonvexFormatConverter::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    SonvexDataPullUnit::loadAudioNodesIntoGraph(engine, [this, &engine, completion](const platform::Error &error) {
        // The player moves the rate only with the drift between its two devices' clocks.
        if (auto *varispeed = dynamic_cast<platform::VarispeedUnit *>(nodeUnit()))
            varispeed->setFollowsClockDrift(true);
        if (error || !mEnableDRC) {
            // Without the second node the load ends here; otherwise completion is handed on to
            // addSecondNode and not called from this lambda.
            completion(error);
            return;
        }
        addSecondNode(engine, QFAudioComponentDescription::getDRCComponentDescription(), mDynamics, completion);
    });
}

qint32 SonvexFormatConverter::unloadUnitFromEngine(QFAudioEngine &engine)
{
    if (mDynamics)
        engine.removeNode(*mDynamics);
    mDynamics.reset();
    return SonvexDataPullUnit::unloadUnitFromEngine(engine);
}

// The dynamics processor works in what the unit delivers.
qint32 SonvexFormatConverter::applyOutputFormat(const platform::AudioFormat &format)
{
    const qint32 status = SonvexDataPullUnit::applyOutputFormat(format);
    platform::AudioUnit *dynamics = dynamicsOf(mDynamics);
    // An error of the unit itself goes back first, and a format already in place is not set again.
    if (status || !dynamics || dynamics->outputFormat(0) == supportedOutputFormat())
        return status;
    return dynamics->setOutputFormat(0, supportedOutputFormat());
}

qint32 SonvexFormatConverter::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    const qint32 status = SonvexDataPullUnit::connectToUnit(upstream, engine);
    if (!mEnableDRC || !mDynamics)
        return status;
    setDRCDefaultValues();
    // The call names the base class because the override would return mDynamics, and the node
    // would then be connected to itself.
    QFAudioEngineNode *last = SonvexDataPullUnit::getOutputAudioUnit();
    return last ? engine.connectSource(*last, *mDynamics, 0, 0) : audiostatus::kNoConnection;
}

qint32 SonvexFormatConverter::removeConnectionfromGraph(QFAudioEngine &engine)
{
    if (mDynamics)
        engine.disconnectDestinationNode(*mDynamics, 0);
    return SonvexDataPullUnit::removeConnectionfromGraph(engine);
}

QFAudioEngineNode *SonvexFormatConverter::getOutputAudioUnit() const
{
    return mEnableDRC && mDynamics ? mDynamics.get() : SonvexDataPullUnit::getOutputAudioUnit();
}
