#include "helper/audioengine/QFAudioGraphEngine.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioGraphEngineNode.h"
#include "helper/audioengine/SonvexEffect.h"
#include "platform/audio/AudioUnitFactory.h"
#include "platform/audio/HalOutputUnit.h"

namespace audiostatus = platform::audiostatus;

namespace {

QFAudioGraphEngineNode *graphNodeOf(QFAudioEngineNode &node)
{
    return dynamic_cast<QFAudioGraphEngineNode *>(&node);
}

// A status for an error that carries none of the units' own.
qint32 statusOf(const platform::Error &error)
{
    return error.code() >= INT32_MIN && error.code() < 0 ? qint32(error.code()) : audiostatus::kCannotDoInCurrentContext;
}

// The unit of a node's description; none, told as the step's failure, when it is not built.
std::unique_ptr<platform::AudioUnit> unitFor(const QFAudioGraphEngineNode &node, const char *step)
{
    platform::Result<std::unique_ptr<platform::AudioUnit>> unit = platform::AudioUnitFactory::make(node.componentDesc());
    if (!unit) {
        qCWarning(lcAudioEngine).noquote() << "Playthrough Error" << step << unit.error().localizedDescription();
        return nullptr;
    }
    return std::move(unit).value();
}

} // namespace

QFAudioGraphEngine::~QFAudioGraphEngine()
{
    stopEngine();
}

void QFAudioGraphEngine::loadUnit(SonvexEffect &unit, Completion completion)
{
    unit.loadUnitIntoEngine(*this, [&unit, completion](const platform::Error &error) {
        unit.setMaximumFramesPerSlice(QFMaximumFramesPerSlice);
        if (error)
            qCWarning(lcAudioEngine).noquote() << "Playthrough Error loadUnitIntoEngine:" << error.localizedDescription();
        completion(error);
    });
}

qint32 QFAudioGraphEngine::unloadUnit(SonvexEffect &unit)
{
    const qint32 status = unit.unloadUnitFromEngine(*this);
    if (status)
        qCWarning(lcAudioEngine, "Playthrough Error unloadUnit: %d", status);
    return status;
}

void QFAudioGraphEngine::loadAudioUnitComponent(SonvexEffect &unit, Completion completion)
{
    unit.loadAudioNode(*this, [completion](const platform::Error &error) {
        if (error)
            qCWarning(lcAudioEngine).noquote() << "Playthrough Error loadUnitIntoEngine:" << error.localizedDescription();
        completion(error);
    });
}

qint32 QFAudioGraphEngine::connectUnit(SonvexEffect *upstream, SonvexEffect &downstream)
{
    const qint32 status = downstream.connectToUnit(upstream, *this);
    if (status)
        qCWarning(lcAudioEngine, "Playthrough Error connectUnit: %d", status);
    return status;
}

qint32 QFAudioGraphEngine::removeConnectionForUnit(SonvexEffect &unit)
{
    const qint32 status = unit.removeConnectionfromGraph(*this);
    if (status)
        qCWarning(lcAudioEngine, "Playthrough Error removeConnectionforUnit: %d", status);
    return status;
}

// Every node made ready to render; a unit that cannot be is the answer.
qint32 QFAudioGraphEngine::prepare()
{
    const qint32 status = mGraph.initialize();
    if (status) {
        qCWarning(lcAudioEngine, "Playthrough Error prepare: %d", status);
        QF_LOG_AUDIO_STATUS(status);
    }
    return status;
}

// The device outputs start pulling; a graph without one is pulled by its owner.
qint32 QFAudioGraphEngine::startEngine()
{
    if (mRunning)
        return audiostatus::kNoError;
    mStartError = {};
    mGraph.forEachUnit([this](platform::AudioUnit &unit) {
        if (auto *output = dynamic_cast<platform::HalOutputUnit *>(&unit); output && !mStartError)
            mStartError = output->start();
    });
    if (mStartError) {
        const qint32 status = statusOf(mStartError);
        qCWarning(lcAudioEngine, "Playthrough Error startEngine: %d", status);
        QF_LOG_AUDIO_STATUS(status);
        stopEngine();
        return status;
    }
    mRunning = true;
    return audiostatus::kNoError;
}

qint32 QFAudioGraphEngine::stopEngine()
{
    mGraph.forEachUnit([](platform::AudioUnit &unit) {
        if (auto *output = dynamic_cast<platform::HalOutputUnit *>(&unit))
            output->stop();
    });
    mRunning = false;
    return audiostatus::kNoError;
}

qint32 QFAudioGraphEngine::destroyEngine()
{
    stopEngine();
    mGraph.uninitialize();
    mGraph = {};
    return audiostatus::kNoError;
}

// Nodes added while the graph is ready are made ready too.
qint32 QFAudioGraphEngine::updateEngine()
{
    if (!mGraph.isInitialized())
        return audiostatus::kNoError;
    const qint32 status = mGraph.initialize();
    if (status)
        qCWarning(lcAudioEngine, "Playthrough Error startEngine: %d", status);
    return status;
}

qint32 QFAudioGraphEngine::addNode(QFAudioEngineNode &node)
{
    QFAudioGraphEngineNode *graphNode = graphNodeOf(node);
    if (!graphNode)
        return audiostatus::kInvalidElement;
    std::unique_ptr<platform::AudioUnit> unit = unitFor(*graphNode, "addNode:");
    if (!unit)
        return audiostatus::kInvalidElement;
    platform::AudioUnit *made = unit.get();
    graphNode->setGraphNode(mGraph.addNode(std::move(unit)));
    graphNode->setGraphUnit(made);
    return audiostatus::kNoError;
}

// The node's unit goes with it, so the node forgets both.
qint32 QFAudioGraphEngine::removeNode(QFAudioEngineNode &node)
{
    QFAudioGraphEngineNode *graphNode = graphNodeOf(node);
    if (!graphNode || graphNode->graphNode() == 0)
        return audiostatus::kNoError;
    const qint32 status = mGraph.removeNode(graphNode->graphNode());
    if (status) {
        qCWarning(lcAudioEngine, "Playthrough Error removeNode: %d", status);
        return status;
    }
    graphNode->setGraphNode(0);
    graphNode->setGraphUnit(nullptr);
    return audiostatus::kNoError;
}

qint32 QFAudioGraphEngine::connectSource(QFAudioEngineNode &source, QFAudioEngineNode &destination, quint8 fromBus, quint8 toBus)
{
    destination.setIsPropertyTypeInputBusConnection(false);
    QFAudioGraphEngineNode *from = graphNodeOf(source);
    QFAudioGraphEngineNode *to = graphNodeOf(destination);
    if (!from || !to || from->graphNode() == 0 || to->graphNode() == 0)
        return audiostatus::kNoError;
    const qint32 status = mGraph.connect(from->graphNode(), fromBus, to->graphNode(), toBus);
    if (status)
        qCWarning(lcAudioEngine, "Playthrough Error AUGraphConnectNodeInput: %d", status);
    return status;
}

qint32 QFAudioGraphEngine::connectSourceUnit(QFAudioEngineNode &source, QFAudioEngineNode &destination, quint8 fromBus, quint8 toBus)
{
    destination.setIsPropertyTypeInputBusConnection(true);
    platform::AudioUnit *from = source.audioUnit();
    platform::AudioUnit *to = destination.audioUnit();
    if (!from || !to)
        return audiostatus::kInvalidElement;
    const qint32 status = to->connectInput(toBus, from, fromBus);
    to->initialize();
    return status;
}

qint32 QFAudioGraphEngine::disconnectDestinationNode(QFAudioEngineNode &destination, quint8 inputBus)
{
    if (destination.isPropertyTypeInputBusConnection())
        return disconnectDestinationUnit(destination);
    QFAudioGraphEngineNode *to = graphNodeOf(destination);
    if (!to || to->graphNode() == 0)
        return audiostatus::kNoError;
    if (const qint32 status = mGraph.disconnect(to->graphNode(), inputBus))
        qCWarning(lcAudioEngine, "Playthrough Error AUGraphDisconnectNodeInput: %d", status);
    return audiostatus::kNoError;
}

// A direct connection is always made on the destination's first input.
qint32 QFAudioGraphEngine::disconnectDestinationUnit(QFAudioEngineNode &destination)
{
    platform::AudioUnit *to = destination.audioUnit();
    if (!to)
        return audiostatus::kNoError;
    const qint32 status = to->disconnectInput(0);
    if (!status)
        destination.setIsPropertyTypeInputBusConnection(false);
    return status;
}

// A description no unit is built for is the error that names it.
void QFAudioGraphEngine::instantiateAudioEngineNode(const platform::AudioComponentDescription &description, NodeCompletion completion)
{
    platform::Result<std::unique_ptr<platform::AudioUnit>> unit = platform::AudioUnitFactory::make(description);
    if (!unit) {
        completion(nullptr, unit.error());
        return;
    }
    completion(std::make_shared<QFAudioGraphEngineNode>(description), {});
}

qint32 QFAudioGraphEngine::loadNode(QFAudioEngineNode &node)
{
    QFAudioGraphEngineNode *graphNode = graphNodeOf(node);
    if (!graphNode)
        return audiostatus::kInvalidElement;
    std::unique_ptr<platform::AudioUnit> unit = unitFor(*graphNode, "loadNode:");
    if (!unit)
        return audiostatus::kInvalidElement;
    graphNode->adoptStandAloneUnit(std::move(unit));
    return audiostatus::kNoError;
}
