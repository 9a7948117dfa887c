#pragma once

#include "helper/audioengine/QFAudioEngineNode.h"
#include "platform/audio/AudioComponentDescription.h"
#include "platform/audio/AudioGraph.h"

#include <memory>

// A node of the graph engine: the description it is made from, its number
// in the graph (0 while it is not in it) and its audio unit, the graph's,
// or a stand-alone one the node keeps.
class QFAudioGraphEngineNode : public QFAudioEngineNode
{
public:
    explicit QFAudioGraphEngineNode(const platform::AudioComponentDescription &description) : mDescription(description) {}

    platform::AudioUnit *audioUnit() const override { return mGraphUnit; }
    bool supportsParameter(quint32) const override { return true; }

    platform::AudioGraph::Node graphNode() const { return mGraphNode; }
    void setGraphNode(platform::AudioGraph::Node node) { mGraphNode = node; }
    platform::AudioUnit *graphUnit() const { return mGraphUnit; }
    void setGraphUnit(platform::AudioUnit *unit) { mGraphUnit = unit; }
    const platform::AudioComponentDescription &componentDesc() const { return mDescription; }
    // The node's unit lives outside the graph, with the node.
    void adoptStandAloneUnit(std::unique_ptr<platform::AudioUnit> unit);

private:
    platform::AudioComponentDescription mDescription;
    platform::AudioGraph::Node mGraphNode = 0;
    platform::AudioUnit *mGraphUnit = nullptr;
    std::unique_ptr<platform::AudioUnit> mStandAloneUnit;
};
