/*
 * Turns an audio component description into a newly made audio unit, owned by the caller.
 * AudioUnitFactory::make picks a helper by manufacturer, and that helper picks the class by type
 * and subtype. Effects of the system manufacturer go through one more switch on the subtype alone.
 * The helpers answer an unknown combination with a null pointer, and only make turns that into an
 * error. Nothing is shared or remembered between calls, so the same description asked for twice
 * gives two separate units.
 */
#include "platform/audio/AudioUnitFactory.h"

#include "platform/audio/AudioFilePlayerUnit.h"
#include "platform/audio/ChannelDataFilterUnit.h"
#include "platform/audio/DynamicsProcessorUnit.h"
#include "platform/audio/FormatConverterUnit.h"
#include "platform/audio/GenericOutputUnit.h"
#include "platform/audio/GraphicEqualizerUnit.h"
#include "platform/audio/HalOutputUnit.h"
#include "platform/audio/MatrixReverbUnit.h"
#include "platform/audio/MergerUnit.h"
#include "platform/audio/MixerUnit.h"
#include "platform/audio/MultibandCompressorUnit.h"
#include "platform/audio/NBandEqualizerUnit.h"
#include "platform/audio/PassFilterUnit.h"
#include "platform/audio/PeakLimiterUnit.h"
#include "platform/audio/PhaseInverterUnit.h"
#include "platform/audio/SpatialMixerUnit.h"
#include "platform/audio/SplitterUnit.h"
#include "platform/audio/TimePitchUnit.h"
#include "platform/audio/VarispeedUnit.h"
#include "platform/audio/VolumeBoosterUnit.h"

namespace platform {

namespace {

// Expects the caller to have checked the type, since only the subtype is looked at. Low-pass and
// high-pass share one class, so the class's own named functions choose between them.
std::unique_ptr<AudioUnit> makeEffectUnit(quint32 subType)
{
    using namespace audiocodes;
    switch (subType) {
    case kSubTypePeakLimiter:
        return std::make_unique<PeakLimiterUnit>();
    case kSubTypeDynamicsProcessor:
        return std::make_unique<DynamicsProcessorUnit>();
    case kSubTypeNBandEqualizer:
        return std::make_unique<NBandEqualizerUnit>();
    case kSubTypeGraphicEqualizer:
        return std::make_unique<GraphicEqualizerUnit>();
    case kSubTypeLowPassFilter:
        return PassFilterUnit::lowPass();
    case kSubTypeHighPassFilter:
        return PassFilterUnit::highPass();
    case kSubTypeMultibandCompressor:
        return std::make_unique<MultibandCompressorUnit>();
    case kSubTypeMatrixReverb:
        return std::make_unique<MatrixReverbUnit>();
    case kSubTypeTimePitch:
        return std::make_unique<TimePitchUnit>();
    default:
        return nullptr;
    }
}

std::unique_ptr<AudioUnit> makeSystemUnit(quint32 type, quint32 subType)
{
    using namespace audiocodes;
    // Every effect is settled here: an effect subtype the switch does not know returns null at
    // once and never reaches the tests below.
    if (type == kTypeEffect)
        return makeEffectUnit(subType);
    // Type and subtype have to match together. A varispeed subtype asked for under the mixer type,
    // for example, passes every test and ends at the null return.
    if (type == kTypeFormatConverter && subType == kSubTypeVarispeed)
        return std::make_unique<VarispeedUnit>();
    if (type == kTypeFormatConverter && subType == kSubTypeConverter)
        return std::make_unique<FormatConverterUnit>();
    if (type == kTypeFormatConverter && subType == kSubTypeSplitter)
        return std::make_unique<SplitterUnit>();
    if (type == kTypeFormatConverter && subType == kSubTypeMerger)
        return std::make_unique<MergerUnit>();
    if (type == kTypeMixer && subType == kSubTypeStereoMixer)
        return MixerUnit::stereo();
    if (type == kTypeMixer && subType == kSubTypeMultiChannelMixer)
        return MixerUnit::multiChannel();
    if (type == kTypeMixer && subType == kSubType3DMixer)
        return std::make_unique<SpatialMixerUnit>();
    if (type == kTypeGenerator && subType == kSubTypeAudioFilePlayer)
        return std::make_unique<AudioFilePlayerUnit>();
    if (type == kTypeOutput && subType == kSubTypeGenericOutput)
        return std::make_unique<GenericOutputUnit>();
    if (type == kTypeOutput && subType == kSubTypeDefaultOutput)
        return HalOutputUnit::defaultOutput();
    if (type == kTypeOutput && subType == kSubTypeHalOutput)
        return HalOutputUnit::halOutput();
    return nullptr;
}

// The program's own units: the volume booster, the phase inverter, the left
// and right data filters and the custom equalizer, which is the band
// equalizer under a description of its own.
std::unique_ptr<AudioUnit> makeOwnUnit(quint32 type, quint32 subType)
{
    using namespace audiocodes;
    // All of the program's own units are effects, so this one test lets the tests below compare
    // the subtype alone.
    if (type != kTypeEffect)
        return nullptr;
    if (subType == kSubTypeVolumeBooster)
        return std::make_unique<VolumeBoosterUnit>();
    if (subType == kSubTypePhaseInverter)
        return std::make_unique<PhaseInverterUnit>();
    // Both data filters are one class, told apart by a flag that left() and right() set.
    if (subType == kSubTypeLeftDataFilter)
        return ChannelDataFilterUnit::left();
    if (subType == kSubTypeRightDataFilter)
        return ChannelDataFilterUnit::right();
    // The description is built here from the codes, not passed on from the request, so its last
    // two fields are zero whatever the caller asked with.
    if (subType == kSubTypeCustomEqualizer)
        return std::make_unique<NBandEqualizerUnit>(AudioComponentDescription { kTypeEffect, kSubTypeCustomEqualizer, kManufacturerOwn, 0, 0 });
    return nullptr;
}

} // namespace

// Only manufacturer, type and subtype decide the result; the other fields of the description are
// not consulted. A new unit needs a branch in the helper of its manufacturer, or its description
// ends in the error below.
Result<std::unique_ptr<AudioUnit>> AudioUnitFactory::make(const AudioComponentDescription &description)
{
    std::unique_ptr<AudioUnit> unit;
    if (description.componentManufacturer == audiocodes::kManufacturerSystem)
        unit = makeSystemUnit(description.componentType, description.componentSubType);
    else if (description.componentManufacturer == audiocodes::kManufacturerOwn)
        unit = makeOwnUnit(description.componentType, description.componentSubType);
    // Null covers both cases: a manufacturer that is neither of the two, which leaves the pointer
    // as it was constructed, and a helper that found no match.
    if (!unit)
        return Error::make(kAudioUnitErrorDomain, kAudioUnitNotAvailable,
                           QStringLiteral("no audio unit %1 is available").arg(description.toString()));
    return unit;
}

} // namespace platform
