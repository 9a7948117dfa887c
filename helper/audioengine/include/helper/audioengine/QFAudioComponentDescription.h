/*
 * Describes audio units without making them: each function is static, takes no argument and
 * returns a platform::AudioComponentDescription by value, and the class declares no fields, so no
 * object is needed. A description becomes a node through
 * QFAudioEngine::instantiateAudioEngineNode, which leaves it outside the graph. From there addNode
 * takes the node into the graph, or loadNode gives it a stand-alone audio unit.
 */
#pragma once

#include "platform/audio/AudioComponentDescription.h"

// The descriptions of the audio units the engine's units are made of.
class QFAudioComponentDescription
{
public:
    static platform::AudioComponentDescription getVarispeedComponentDescription();
    static platform::AudioComponentDescription getFormatConverterComponentDescription();
    static platform::AudioComponentDescription getSplitterComponentDescription();
    static platform::AudioComponentDescription getMergerComponentDescription();
    static platform::AudioComponentDescription getRemoteOutputDescription();
    // A generic output has no device behind it: the caller pulls each block, as
    // QFAudioFileProcessor does with 512 frames at a time at the end of its chain.
    static platform::AudioComponentDescription getGenericOutputDescription();
    // QFAudioFilePreview expects a file player as the first unit of its chain, because the whole
    // file is scheduled on that unit.
    static platform::AudioComponentDescription getFileComponentDescription();
    static platform::AudioComponentDescription get3DComponentDescription();
    static platform::AudioComponentDescription stereoChanneMixerComponentDescription();
    static platform::AudioComponentDescription multiChannelMixerComponentDescription();
    static platform::AudioComponentDescription getGraphicEQDescription();
    static platform::AudioComponentDescription getEqualizerDescription();
    static platform::AudioComponentDescription getMultibandDescription();
    static platform::AudioComponentDescription getDRCComponentDescription();
    static platform::AudioComponentDescription getPitchComponentDescription();
    static platform::AudioComponentDescription getSpatialComponentDescription();
    static platform::AudioComponentDescription getReverbComponentDescription();
    static platform::AudioComponentDescription getLowPassDescription();
    static platform::AudioComponentDescription getHighPassDescription();
    static platform::AudioComponentDescription getLimiterComponentDescription();
    static platform::AudioComponentDescription getDelayComponentDescription();
    static platform::AudioComponentDescription getVolumeBoosterComponentDescription();
    static platform::AudioComponentDescription getPhaseInvertComponentDescription();
    static platform::AudioComponentDescription getCustomEqualizerDescription();
    static platform::AudioComponentDescription getCustom3DComponentDescription();
};
