#pragma once

#include <QString>
#include <QtGlobal>

#include <string_view>

namespace platform {

// A four-character code ('aufx') as the 32-bit value audio components are
// named by: the first character in the highest byte.
constexpr quint32 fourCharCode(std::string_view code)
{
    quint32 value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | quint32(static_cast<unsigned char>(i < code.size() ? code[i] : ' '));
    return value;
}

// The code as its four characters.
QString fourCharText(quint32 code);

// What audio unit to make: its type ('aufx' effects, 'aufc' format units,
// 'aumx' mixers, 'auou' outputs, 'augn' generators), subtype and maker.
struct AudioComponentDescription
{
    quint32 componentType = 0;
    quint32 componentSubType = 0;
    quint32 componentManufacturer = 0;
    quint32 componentFlags = 0;
    quint32 componentFlagsMask = 0;

    bool operator==(const AudioComponentDescription &) const = default;
    // "'aufx' 'greq' 'appl'".
    QString toString() const;
};

// The makers and the units this layer knows by their codes.
namespace audiocodes {
constexpr quint32 kManufacturerSystem = fourCharCode("appl");
constexpr quint32 kManufacturerOwn = fourCharCode("qfsv");
constexpr quint32 kTypeFormatConverter = fourCharCode("aufc");
constexpr quint32 kTypeEffect = fourCharCode("aufx");
constexpr quint32 kTypeMixer = fourCharCode("aumx");
constexpr quint32 kTypeOutput = fourCharCode("auou");
constexpr quint32 kTypeGenerator = fourCharCode("augn");
constexpr quint32 kSubTypeVarispeed = fourCharCode("vari");
constexpr quint32 kSubTypeConverter = fourCharCode("conv");
constexpr quint32 kSubTypeSplitter = fourCharCode("splt");
constexpr quint32 kSubTypeMerger = fourCharCode("merg");
constexpr quint32 kSubTypeStereoMixer = fourCharCode("smxr");
constexpr quint32 kSubTypeMultiChannelMixer = fourCharCode("mcmx");
constexpr quint32 kSubType3DMixer = fourCharCode("3dmx");
constexpr quint32 kSubTypePeakLimiter = fourCharCode("lmtr");
constexpr quint32 kSubTypeDynamicsProcessor = fourCharCode("dcmp");
constexpr quint32 kSubTypeNBandEqualizer = fourCharCode("nbeq");
constexpr quint32 kSubTypeGraphicEqualizer = fourCharCode("greq");
constexpr quint32 kSubTypeLowPassFilter = fourCharCode("lpas");
constexpr quint32 kSubTypeHighPassFilter = fourCharCode("hpas");
constexpr quint32 kSubTypeMultibandCompressor = fourCharCode("mcmp");
constexpr quint32 kSubTypeMatrixReverb = fourCharCode("mrev");
constexpr quint32 kSubTypeTimePitch = fourCharCode("tmpt");
constexpr quint32 kSubTypeVolumeBooster = fourCharCode("qfs1");
constexpr quint32 kSubTypePhaseInverter = fourCharCode("qfs2");
constexpr quint32 kSubTypeLeftDataFilter = fourCharCode("qfs3");
constexpr quint32 kSubTypeRightDataFilter = fourCharCode("qfs4");
constexpr quint32 kSubTypeCustomEqualizer = fourCharCode("qfeq");
constexpr quint32 kSubTypeGenericOutput = fourCharCode("genr");
constexpr quint32 kSubTypeDefaultOutput = fourCharCode("def ");
constexpr quint32 kSubTypeHalOutput = fourCharCode("ahal");
constexpr quint32 kSubTypeAudioFilePlayer = fourCharCode("afpl");
} // namespace audiocodes

} // namespace platform
