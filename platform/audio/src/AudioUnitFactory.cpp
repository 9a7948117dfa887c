#include "platform/audio/AudioUnitFactory.h"

#include "platform/audio/DynamicsProcessorUnit.h"
#include "platform/audio/FormatConverterUnit.h"
#include "platform/audio/GenericOutputUnit.h"
#include "platform/audio/HalOutputUnit.h"
#include "platform/audio/MergerUnit.h"
#include "platform/audio/MixerUnit.h"
#include "platform/audio/PeakLimiterUnit.h"
#include "platform/audio/SplitterUnit.h"
#include "platform/audio/VarispeedUnit.h"

namespace platform {

namespace {

std::unique_ptr<AudioUnit> makeSystemUnit(quint32 type, quint32 subType)
{
    using namespace audiocodes;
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
    if (type == kTypeEffect && subType == kSubTypePeakLimiter)
        return std::make_unique<PeakLimiterUnit>();
    if (type == kTypeEffect && subType == kSubTypeDynamicsProcessor)
        return std::make_unique<DynamicsProcessorUnit>();
    if (type == kTypeOutput && subType == kSubTypeGenericOutput)
        return std::make_unique<GenericOutputUnit>();
    if (type == kTypeOutput && subType == kSubTypeDefaultOutput)
        return HalOutputUnit::defaultOutput();
    if (type == kTypeOutput && subType == kSubTypeHalOutput)
        return HalOutputUnit::halOutput();
    return nullptr;
}

} // namespace

Result<std::unique_ptr<AudioUnit>> AudioUnitFactory::make(const AudioComponentDescription &description)
{
    std::unique_ptr<AudioUnit> unit;
    if (description.componentManufacturer == audiocodes::kManufacturerSystem)
        unit = makeSystemUnit(description.componentType, description.componentSubType);
    if (!unit)
        return Error::make(kAudioUnitErrorDomain, kAudioUnitNotAvailable,
                           QStringLiteral("no audio unit %1 is available").arg(description.toString()));
    return unit;
}

} // namespace platform
