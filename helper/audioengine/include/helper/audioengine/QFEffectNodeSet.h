#pragma once

#include "helper/audioengine/QFAudioEngine.h"
#include "platform/audio/AudioUnit.h"

#include <memory>
#include <vector>

// The nodes an effect of several units makes beside its own, by the
// descriptions they are made from, in order: loaded into an engine together
// (the completion gets the first error once every request has answered),
// unloaded together, and reached by their index.
class QFEffectNodeSet
{
public:
    explicit QFEffectNodeSet(std::vector<platform::AudioComponentDescription> descriptions);

    // Nodes already made stay; requests that fail leave their node empty.
    void load(QFAudioEngine &engine, QFAudioEngine::Completion completion);
    void unload(QFAudioEngine &engine);
    bool isLoaded() const;
    int size() const { return int(mNodes.size()); }
    QFAudioEngineNode *node(int index) const { return mNodes[size_t(index)].get(); }
    platform::AudioUnit *unit(int index) const;

    // One side of one bus of a node, when it differs; a failure is logged.
    static qint32 applyFormat(platform::AudioUnit *unit, bool input, int bus, const platform::AudioFormat &format);
    // Joins two nodes, directly when the upstream unit stands outside the graph; a missing node is kNoConnection.
    static qint32 join(QFAudioEngine &engine, bool direct, QFAudioEngineNode *source, int fromBus, QFAudioEngineNode *destination, int toBus);

private:
    struct Loading;

    std::vector<platform::AudioComponentDescription> mDescriptions;
    std::vector<std::shared_ptr<QFAudioEngineNode>> mNodes;
};
