#pragma once

#include "helper/audioengine/QFAudioEngine.h"
#include "platform/audio/AudioGraph.h"

// The engine on platform/audio's graph: nodes are units of the graph,
// joined bus to bus and pulled by the graph's output, which the device's
// stream drives once started (a generic output is pulled by its owner
// instead). Changes while running take effect at the next slice.
class QFAudioGraphEngine : public QFAudioEngine
{
public:
    QFAudioGraphEngine() = default;
    ~QFAudioGraphEngine() override;

    void loadUnit(SonvexEffect &unit, Completion completion) override;
    qint32 unloadUnit(SonvexEffect &unit) override;
    void loadAudioUnitComponent(SonvexEffect &unit, Completion completion) override;
    qint32 connectUnit(SonvexEffect *upstream, SonvexEffect &downstream) override;
    qint32 removeConnectionForUnit(SonvexEffect &unit) override;

    qint32 prepare() override;
    qint32 startEngine() override;
    qint32 stopEngine() override;
    qint32 destroyEngine() override;
    qint32 updateEngine() override;
    bool isRunning() const override { return mRunning; }
    bool requiresDisconnectionInReverseOrderOfConnection() const override { return true; }

    qint32 addNode(QFAudioEngineNode &node) override;
    qint32 removeNode(QFAudioEngineNode &node) override;
    qint32 connectSource(QFAudioEngineNode &source, QFAudioEngineNode &destination, quint8 fromBus, quint8 toBus) override;
    qint32 connectSourceUnit(QFAudioEngineNode &source, QFAudioEngineNode &destination, quint8 fromBus, quint8 toBus) override;
    qint32 disconnectDestinationNode(QFAudioEngineNode &destination, quint8 inputBus) override;
    qint32 disconnectDestinationUnit(QFAudioEngineNode &destination) override;

    void instantiateAudioEngineNode(const platform::AudioComponentDescription &description, NodeCompletion completion) override;
    qint32 loadNode(QFAudioEngineNode &node) override;

    const platform::AudioGraph &graph() const { return mGraph; }
    // Why the last start failed, for the owner's error.
    const platform::Error &startError() const { return mStartError; }

private:
    platform::AudioGraph mGraph;
    bool mRunning = false;
    platform::Error mStartError;
};
