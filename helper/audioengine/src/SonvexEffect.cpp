/*
 * Holds one effect of the audio chain: its parameter values, its engine node and the steps that
 * load, connect and unload it. Loading instantiates the node, installs the render callback and
 * applies the formats, and reports through a completion. Unloading clears the callback before the
 * node is given up. A single value is stored between two change hooks, while a preset ramp stores
 * its targets at once and lets the render callback move the unit there in steps.
 */
#include "helper/audioengine/SonvexEffect.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioSystemError.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SVUnitRenderDelegate.h"

namespace audiostatus = platform::audiostatus;

float SonvexEffect::valueForParameterId(quint32 id) const
{
    // Without the readable bit the answer is 0, the same as for an id that was never set, so a 0
    // does not tell the two apart.
    return (qf_getParameterAvailability() & kReadable) ? mParameters.value(id, 0.0f) : 0.0f;
}

void SonvexEffect::setValue(float value, quint32 id)
{
    if (!(qf_getParameterAvailability() & kWritable))
        return;
    // The hooks enclose the store: during the first, mParameters still has the old value, during
    // the second the new one.
    qf_willChangeParameter(id);
    mParameters.insert(id, value);
    qf_didChangeParameter(id);
}

void SonvexEffect::applyMuteState()
{
    platform::AudioUnit *unit = nodeUnit();
    // A missing unit is treated as kUninitialized. The status is logged here because the method
    // returns nothing.
    if (const qint32 status = unit ? unit->setBypass(shouldSkipUnit()) : audiostatus::kUninitialized)
        QF_LOG_AUDIO_STATUS(status);
}

void SonvexEffect::rampPresetChanges(const QHash<quint32, float> &targets)
{
    // Outside the graph the whole change is dropped, the stored values included.
    if (!engineNode().isInGraph() || !nodeUnit())
        return;
    // The fade must be given mParameters before the loop overwrites it. For a change from 0.2 to
    // 0.8 it would otherwise see 0.8 on both sides.
    mFade.start(targets, mParameters);
    for (auto it = targets.cbegin(); it != targets.cend(); ++it)
        mParameters.insert(it.key(), it.value());
}

void SonvexEffect::handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &)
{
    // Only the phase before rendering advances the fade, so a slice notified both before and after
    // moves it one step, not two.
    if (phase == platform::RenderPhase::PreRender && mFade.isRunning())
        if (platform::AudioUnit *unit = nodeUnit())
            mFade.step(*unit);
}

// The units render at most a fixed slice; a smaller one is always met.
qint32 SonvexEffect::setMaximumFramesPerSlice(quint32 frames)
{
    if (!nodeUnit())
        return audiostatus::kUninitialized;
    // Nothing is set on the unit; the answer only tells whether the request fits. Exactly the
    // limit is accepted, one frame more gives kInvalidProperty.
    return qsizetype(frames) <= platform::kMaximumFramesPerSlice ? audiostatus::kNoError : audiostatus::kInvalidProperty;
}

qint32 SonvexEffect::applySettings()
{
    mPaused = false;
    // The callback captures this and drives the fade, so it is installed at each load and taken
    // out again in unloadSettings.
    if (platform::AudioUnit *unit = nodeUnit())
        unit->setRenderNotification(
            [this](platform::RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) { handleRenderCallback(phase, buffers); });
    return audiostatus::kNoError;
}

// The engine no longer renders the unit.
qint32 SonvexEffect::unloadSettings()
{
    mPaused = true;
    // A fade cut short leaves the stored values at their targets, because rampPresetChanges wrote
    // those when it began.
    mFade.stop();
    if (platform::AudioUnit *unit = nodeUnit())
        unit->setRenderNotification(nullptr);
    return audiostatus::kNoError;
}

qint32 SonvexEffect::applyFormats()
{
    // The input goes first, and a failure there leaves the output format untouched.
    if (const qint32 status = applyInputFormat(mInputFormat))
        return status;
    return applyOutputFormat(mOutputFormat);
}

// A unit that renders already keeps the format it has; another one is refused.
qint32 SonvexEffect::applyInputFormat(const platform::AudioFormat &format)
{
    platform::AudioUnit *unit = nodeUnit();
    // A missing unit or one without input buses has nothing to set and counts as success. The bus
    // count is tested before bus 0 is asked for its format.
    if (!unit || unit->inputBusCount() == 0 || unit->inputFormat(0) == format)
        return audiostatus::kNoError;
    const qint32 status = unit->setInputFormat(0, format);
    if (status)
        QF_LOG_AUDIO_STATUS(status);
    return status;
}

qint32 SonvexEffect::applyOutputFormat(const platform::AudioFormat &format)
{
    platform::AudioUnit *unit = nodeUnit();
    if (!unit || unit->outputFormat(0) == format)
        return audiostatus::kNoError;
    const qint32 status = unit->setOutputFormat(0, format);
    if (status)
        QF_LOG_AUDIO_STATUS(status);
    return status;
}

void SonvexEffect::loadUnitIntoEngine(QFAudioEngine &engine, Completion completion)
{
    // The settings and formats need the audio unit, so they wait for the node to be loaded. The
    // lambda holds this without owning it, so the effect must outlive the load.
    loadAudioNodesIntoGraph(engine, [this, completion](const platform::Error &error) {
        if (error) {
            completion(error);
            return;
        }
        applySettings();
        if (!hasValidFormat()) {
            qCWarning(lcAudioEngine) << "Sonvex Error: AudioSystem: hasValidFormat false";
            completion({});
            return;
        }
        const qint32 status = applyFormats();
        completion(status ? platform::Error::make(audioSystemErrorDomain(), status, QString()) : platform::Error());
    });
}

qint32 SonvexEffect::unloadUnitFromEngine(QFAudioEngine &engine)
{
    // The render callback is cleared while the node is still held.
    unloadSettings();
    return unloadAudioNodesFromEngine(engine);
}

void SonvexEffect::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    instantiateNode(engine, false, std::move(completion));
}

void SonvexEffect::loadAudioNode(QFAudioEngine &engine, Completion completion)
{
    instantiateNode(engine, true, std::move(completion));
}

// A node of the graph, or one whose audio unit stands outside it.
void SonvexEffect::instantiateNode(QFAudioEngine &engine, bool standAlone, Completion completion)
{
    // A component type of 0 describes no audio unit, so loading succeeds without a node.
    if (mDescription.componentType == 0) {
        completion({});
        return;
    }
    engine.instantiateAudioEngineNode(mDescription, [this, &engine, standAlone, completion](const std::shared_ptr<QFAudioEngineNode> &node, const platform::Error &error) {
        if (!node || error) {
            completion(error);
            return;
        }
        // The second argument is true for a node of the graph and false for one that stands alone.
        // A graph node is just added below, while a stand-alone one is loaded, which can fail with
        // a status.
        mEngineNode.adopt(node, !standAlone);
        if (!standAlone)
            engine.addNode(*node);
        else if (const qint32 status = engine.loadNode(*node)) {
            completion(platform::Error::make(audioSystemErrorDomain(), status, QString()));
            return;
        }
        completion({});
    });
}

qint32 SonvexEffect::unloadAudioNodesFromEngine(QFAudioEngine &engine)
{
    // The engine has to let go of the node before drop gives up the reference used here.
    if (QFAudioEngineNode *node = mEngineNode.node())
        engine.removeNode(*node);
    mEngineNode.drop();
    return audiostatus::kNoError;
}

// Into this unit's own node, at its input bus; units outside the graph are
// joined directly.
qint32 SonvexEffect::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    if (!upstream)
        return audiostatus::kNoError;
    QFAudioEngineNode *from = upstream->getOutputAudioUnit();
    QFAudioEngineNode *to = mEngineNode.node();
    // This stays the answer when either side has no node.
    qint32 status = audiostatus::kNoConnection;
    if (from && to) {
        const quint8 fromBus = quint8(upstream->engineNode().outputBus());
        const quint8 toBus = quint8(mEngineNode.inputBus());
        // One side outside the graph is enough to require the direct join.
        status = (upstream->isAudioUnitWithoutNode() || isAudioUnitWithoutNode()) ? engine.connectSourceUnit(*from, *to, fromBus, toBus)
                                                                                  : engine.connectSource(*from, *to, fromBus, toBus);
    }
    mEngineNode.setHasActiveConnection(true);
    return status;
}

qint32 SonvexEffect::removeConnectionfromGraph(QFAudioEngine &engine)
{
    // The flag makes a second removal a success that does not touch the engine.
    if (!mEngineNode.hasActiveConnection())
        return audiostatus::kNoError;
    QFAudioEngineNode *node = mEngineNode.node();
    const qint32 status = node ? engine.disconnectDestinationNode(*node, 0) : audiostatus::kNoError;
    mEngineNode.setHasActiveConnection(false);
    return status;
}

void SonvexEffect::setAudioSourceMode(quint64 mode)
{
    // The exchange stores the mode and returns the old one in a single step, so of two threads
    // setting the same new mode only one tells the delegate. Relaxed order covers the mode alone
    // and publishes no other data.
    if (mAudioSourceMode.exchange(mode, std::memory_order_relaxed) == mode)
        return;
    if (SVUnitRenderDelegate *target = delegate())
        target->didUpdateSourceMode();
}
