/*
 * Creates the units an audio chain is made of and hands them out as shared pointers to their base
 * types. Each call makes a new object, so callers never share a unit by accident and have to keep
 * the one they get. Some effects are constructed directly, while the output, graphic equalizer,
 * band adjustment and surround units can be made from their type number in unitWithType().
 */
#include "helper/audioengine/SonvexAudioFactory.h"

#include "helper/audioengine/BandAdjustmentFilter.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFOutputUnit.h"
#include "helper/audioengine/SonvexAmbience.h"
#include "helper/audioengine/SonvexClarityEffect.h"
#include "helper/audioengine/SonvexDRCEffect.h"
#include "helper/audioengine/SonvexGraphicEQEffect.h"
#include "helper/audioengine/SonvexLimiterEffect.h"
#include "helper/audioengine/SonvexMac3DEffect.h"
#include "helper/audioengine/SonvexPitchEffect.h"
#include "helper/audioengine/SonvexReverbEffect.h"
#include "helper/audioengine/SonvexSpatialEffect.h"
#include "helper/audioengine/SonvexVolumeBooster.h"

std::shared_ptr<QFDestinationUnit> SonvexAudioFactory::defaultSystemUnit()
{
    // The cast is not checked at run time. It holds because this type number makes a QFOutputUnit,
    // so that branch of unitWithType() must go on returning a kind of QFDestinationUnit.
    return std::static_pointer_cast<QFDestinationUnit>(unitWithType(QFOutputUnit::kUnitType));
}

std::shared_ptr<QFSourceUnit> SonvexAudioFactory::defaultSourceUnit()
{
    return std::make_shared<QFSourceUnit>(QFAudioComponentDescription::multiChannelMixerComponentDescription());
}

std::shared_ptr<QFDestinationUnit> SonvexAudioFactory::genericOutput()
{
    // SonvexAVAudioProcessor looks for a GenericOutputUnit behind this node and processes nothing
    // without one, so the description has to keep yielding that unit.
    return std::make_shared<QFDestinationUnit>(QFAudioComponentDescription::getGenericOutputDescription());
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::volumeBooster()
{
    return std::make_shared<SonvexVolumeBooster>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::pitchEffect()
{
    return std::make_shared<SonvexPitchEffect>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::clarityEffect()
{
    return std::make_shared<SonvexClarityEffect>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::limiterEffect()
{
    return std::make_shared<SonvexLimiterEffect>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::drcUnit()
{
    return std::make_shared<SonvexDRCEffect>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::spatialEffect()
{
    return std::make_shared<SonvexSpatialEffect>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::ambienceEffect()
{
    return std::make_shared<SonvexAmbience>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::reverbEffect()
{
    return std::make_shared<SonvexReverbEffect>();
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::bandAdjustmentEffect()
{
    return unitWithType(BandAdjustmentFilter::kUnitType);
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::surroundUnit()
{
    return unitWithType(SonvexMac3DEffect::kUnitType);
}

std::shared_ptr<SonvexEffect> SonvexAudioFactory::unitWithType(qint64 type)
{
    // The first match wins, so the type numbers tested here must differ from each other.
    if (type == QFOutputUnit::kUnitType)
        return std::make_shared<QFOutputUnit>();
    if (type == SonvexGraphicEQEffect::kUnitType)
        return std::make_shared<SonvexGraphicEQEffect>(type);
    if (type == BandAdjustmentFilter::kUnitType)
        return std::make_shared<BandAdjustmentFilter>(type);
    if (type == SonvexMac3DEffect::kUnitType)
        return std::make_shared<SonvexMac3DEffect>();
    // A type without a branch above gives null, and callers passing a number from elsewhere have
    // to check for it.
    return nullptr;
}
