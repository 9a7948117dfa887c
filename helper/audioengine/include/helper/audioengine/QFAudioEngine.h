#pragma once

#include "helper/audioengine/QFAudioEngineNode.h"
#include "platform/audio/AudioComponentDescription.h"
#include "platform/foundation/Error.h"

#include <functional>
#include <memory>

class SonvexEffect;

// The most frames any unit of an engine renders at once.
constexpr quint32 QFMaximumFramesPerSlice = 4096;

// An engine: owns the processing graph the units of an audio system load
// their nodes into, connects them and runs them. Units never reach the graph
// themselves; they ask the engine, and the engine asks the units to load,
// unload and connect themselves. Statuses are 0 for success. Called on the
// thread that drives the audio system; completions run once.
class QFAudioEngine
{
public:
    using Completion = std::function<void(const platform::Error &error)>;
    using NodeCompletion = std::function<void(const std::shared_ptr<QFAudioEngineNode> &node, const platform::Error &error)>;

    virtual ~QFAudioEngine() = default;

    // The unit loads itself; then, whatever it reports, it gets the engine's
    // slice size before its error is passed on.
    virtual void loadUnit(SonvexEffect &unit, Completion completion) = 0;
    virtual qint32 unloadUnit(SonvexEffect &unit) = 0;
    // Loads the unit as a stand-alone audio unit outside the graph.
    virtual void loadAudioUnitComponent(SonvexEffect &unit, Completion completion) = 0;
    // The downstream unit connects the upstream one (none: the downstream
    // unit feeds itself) into its input.
    virtual qint32 connectUnit(SonvexEffect *upstream, SonvexEffect &downstream) = 0;
    virtual qint32 removeConnectionForUnit(SonvexEffect &unit) = 0;

    virtual qint32 prepare() = 0;
    virtual qint32 startEngine() = 0;
    virtual qint32 stopEngine() = 0;
    virtual qint32 destroyEngine() = 0;
    // Applies changes made while the engine runs.
    virtual qint32 updateEngine() = 0;
    virtual bool isRunning() const = 0;
    virtual bool requiresDisconnectionInReverseOrderOfConnection() const = 0;

    virtual qint32 addNode(QFAudioEngineNode &node) = 0;
    virtual qint32 removeNode(QFAudioEngineNode &node) = 0;
    // A connection of two nodes of the graph.
    virtual qint32 connectSource(QFAudioEngineNode &source, QFAudioEngineNode &destination, quint8 fromBus, quint8 toBus) = 0;
    // A direct connection of two audio units, for units outside the graph.
    virtual qint32 connectSourceUnit(QFAudioEngineNode &source, QFAudioEngineNode &destination, quint8 fromBus, quint8 toBus) = 0;
    virtual qint32 disconnectDestinationNode(QFAudioEngineNode &destination, quint8 inputBus) = 0;
    virtual qint32 disconnectDestinationUnit(QFAudioEngineNode &destination) = 0;

    // A node for the description, not in the graph yet.
    virtual void instantiateAudioEngineNode(const platform::AudioComponentDescription &description, NodeCompletion completion) = 0;
    void instantiateVariSpeedAudioEngineNode(NodeCompletion completion);
    void instantiateMixerAudioEngineNode(NodeCompletion completion);
    // The default output's node, added to the graph.
    void instantiateOutputNode(NodeCompletion completion);
    // Gives the node a stand-alone audio unit of its description.
    virtual qint32 loadNode(QFAudioEngineNode &node) = 0;
};
