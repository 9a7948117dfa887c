#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>

namespace platform {

// A short sound to play: 16-bit signed little-endian samples, the channels
// interleaved.
struct Sound
{
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;

    // The sound of a WAV file's bytes: uncompressed 16-bit PCM of one or two
    // channels; anything else is refused (kSoundServerUnsupportedSound).
    static Result<Sound> fromWave(const QByteArray &bytes);
};

} // namespace platform
