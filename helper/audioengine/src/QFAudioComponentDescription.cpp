#include "helper/audioengine/QFAudioComponentDescription.h"

using platform::AudioComponentDescription;
using platform::fourCharCode;

namespace {

constexpr AudioComponentDescription componentOf(const char *type, const char *subType, const char *maker, quint32 flagsMask)
{
    return { fourCharCode(type), fourCharCode(subType), fourCharCode(maker), 0, flagsMask };
}

} // namespace

AudioComponentDescription QFAudioComponentDescription::getVarispeedComponentDescription()
{
    return componentOf("aufc", "vari", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getFormatConverterComponentDescription()
{
    return componentOf("aufc", "conv", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getSplitterComponentDescription()
{
    return componentOf("aufc", "splt", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getMergerComponentDescription()
{
    return componentOf("aufc", "merg", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getRemoteOutputDescription()
{
    return componentOf("auou", "def ", "appl", 0);
}

AudioComponentDescription QFAudioComponentDescription::getGenericOutputDescription()
{
    return componentOf("auou", "genr", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getFileComponentDescription()
{
    return componentOf("augn", "afpl", "appl", 0);
}

AudioComponentDescription QFAudioComponentDescription::get3DComponentDescription()
{
    return componentOf("aumx", "3dmx", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::stereoChanneMixerComponentDescription()
{
    return componentOf("aumx", "smxr", "appl", 0);
}

AudioComponentDescription QFAudioComponentDescription::multiChannelMixerComponentDescription()
{
    return componentOf("aumx", "mcmx", "appl", 0);
}

AudioComponentDescription QFAudioComponentDescription::getGraphicEQDescription()
{
    return componentOf("aufx", "greq", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getEqualizerDescription()
{
    return componentOf("aufx", "nbeq", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getMultibandDescription()
{
    return componentOf("aufx", "mcmp", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getDRCComponentDescription()
{
    return componentOf("aufx", "dcmp", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getPitchComponentDescription()
{
    return componentOf("aufx", "tmpt", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getSpatialComponentDescription()
{
    return componentOf("aufx", "mrev", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getReverbComponentDescription()
{
    return componentOf("aufx", "mrev", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getLowPassDescription()
{
    return componentOf("aufx", "lpas", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getHighPassDescription()
{
    return componentOf("aufx", "hpas", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getLimiterComponentDescription()
{
    return componentOf("aufx", "lmtr", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getDelayComponentDescription()
{
    return componentOf("aufx", "dely", "appl", 2);
}

AudioComponentDescription QFAudioComponentDescription::getVolumeBoosterComponentDescription()
{
    return componentOf("aufx", "qfs1", "qfsv", 2);
}

AudioComponentDescription QFAudioComponentDescription::getPhaseInvertComponentDescription()
{
    return componentOf("aufx", "qfs2", "qfsv", 2);
}

AudioComponentDescription QFAudioComponentDescription::getCustomEqualizerDescription()
{
    return componentOf("aufx", "qfeq", "qfsv", 0);
}

AudioComponentDescription QFAudioComponentDescription::getCustom3DComponentDescription()
{
    return componentOf("aufx", "SV3D", "QFPL", 0);
}
