#include "helper/audioengine/QFAudioEngine.h"

using namespace platform::audiocodes;

void QFAudioEngine::instantiateVariSpeedAudioEngineNode(NodeCompletion completion)
{
    instantiateAudioEngineNode({ kTypeFormatConverter, kSubTypeVarispeed, kManufacturerSystem, 0, 0 }, std::move(completion));
}

void QFAudioEngine::instantiateMixerAudioEngineNode(NodeCompletion completion)
{
    instantiateAudioEngineNode({ kTypeMixer, kSubTypeMultiChannelMixer, kManufacturerSystem, 0, 0 }, std::move(completion));
}

void QFAudioEngine::instantiateOutputNode(NodeCompletion completion)
{
    instantiateAudioEngineNode({ kTypeOutput, kSubTypeDefaultOutput, kManufacturerSystem, 0, 0 },
                               [this, completion](const std::shared_ptr<QFAudioEngineNode> &node, const platform::Error &error) {
                                   if (node)
                                       addNode(*node);
                                   completion(node, error);
                               });
}
