/*
 * Joins the position names with commas and has pa_channel_map_parse read them.
 */
#include "PulseChannelMap.h"

#include "platform/sound/SoundServer.h"

namespace platform {

Result<std::optional<pa_channel_map>> pulseChannelMap(const QStringList &positions, int channels)
{
    if (positions.isEmpty())
        return std::optional<pa_channel_map>();
    pa_channel_map map {};
    const QByteArray names = positions.join(u',').toUtf8();
    // The parser also takes layout names: "stereo" for one channel passes the size test but gives
    // two channels, so the parsed count is compared too.
    if (positions.size() != channels || !pa_channel_map_parse(&map, names.constData()) || int(map.channels) != channels)
        return Error::make(kSoundServerErrorDomain, kSoundServerUnsupportedSound,
                           QStringLiteral("\u201c%1\u201d is no channel map of %2 channels").arg(positions.join(u','), QString::number(channels)));
    return std::optional(map);
}

} // namespace platform
