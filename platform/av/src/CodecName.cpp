/*
 * Turns a stream's codec parameters into a name to show. The codec id is tried first, then the
 * four-character code, then FFmpeg's own descriptor, and "unknown" is what remains when none of
 * them gives a name.
 */
#include "CodecName.h"

extern "C" {
#include <libavcodec/codec_desc.h>
}

#include <algorithm>
#include <array>

namespace platform::av {

namespace {

// The code's four characters, first character in the lowest byte as FFmpeg
// keeps them; empty unless all four are printable and not all blank.
QString fourCharacterCode(uint32_t tag)
{
    std::array<char, 4> characters {};
    // A tag of 0x31637661 gives 0x61, 0x76, 0x63 and 0x31 in turn, which reads "avc1".
    for (size_t i = 0; i < characters.size(); ++i)
        characters[i] = char((tag >> (8 * i)) & 0xff);
    const bool printable = std::all_of(characters.begin(), characters.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    const bool blank = std::all_of(characters.begin(), characters.end(), [](char c) { return c == ' '; });
    // A tag of 0 becomes four zero bytes, which are not printable, so such a track falls through
    // to the descriptor's name.
    if (!printable || blank)
        return {};
    return QString::fromLatin1(characters.data(), qsizetype(characters.size()));
}

} // namespace

QString codecName(const AVCodecParameters &parameters)
{
    switch (parameters.codec_id) {
    case AV_CODEC_ID_H264:
        return QStringLiteral("H.264");
    case AV_CODEC_ID_MPEG2VIDEO:
        return QStringLiteral("MPEG-2");
    case AV_CODEC_ID_AAC:
        return QStringLiteral("AAC");
    case AV_CODEC_ID_ADPCM_IMA_QT:
        return QStringLiteral("IMA 4");
    default:
        break;
    }
    if (QString code = fourCharacterCode(parameters.codec_tag); !code.isEmpty())
        return code;
    if (const AVCodecDescriptor *descriptor = avcodec_descriptor_get(parameters.codec_id))
        return QString::fromLatin1(descriptor->name);
    return QStringLiteral("unknown");
}

} // namespace platform::av
