#pragma once

#include "helper/audioengine/QFAudioEngineNode.h"

#include <memory>

// Where a unit stands in an engine: its node, the buses its neighbours join
// it by, whether the node is in the engine's graph and whether an upstream
// unit is joined to it.
class SonvexUnitNode
{
public:
    QFAudioEngineNode *node() const { return mNode.get(); }
    // The node's audio unit, none before the unit is loaded.
    platform::AudioUnit *unit() const { return mNode ? mNode->audioUnit() : nullptr; }
    void adopt(std::shared_ptr<QFAudioEngineNode> node, bool inGraph)
    {
        mNode = std::move(node);
        mInGraph = inGraph;
    }
    void drop()
    {
        mNode.reset();
        mInGraph = false;
    }

    quint32 inputBus() const { return mInputBus; }
    quint32 outputBus() const { return mOutputBus; }
    void setBuses(quint32 input, quint32 output)
    {
        mInputBus = input;
        mOutputBus = output;
    }
    bool isInGraph() const { return mInGraph; }
    bool hasActiveConnection() const { return mHasActiveConnection; }
    void setHasActiveConnection(bool active) { mHasActiveConnection = active; }

private:
    std::shared_ptr<QFAudioEngineNode> mNode;
    quint32 mInputBus = 0;
    quint32 mOutputBus = 0;
    bool mInGraph = false;
    bool mHasActiveConnection = false;
};
