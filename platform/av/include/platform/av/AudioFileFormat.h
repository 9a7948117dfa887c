#pragma once

#include <QString>

namespace platform {

// How an audio file stores its sound: the container, the codec and the
// codec's sample format, by the names FFmpeg gives them ("wav", "pcm_s16le",
// "s16"), and the bits per second of a compressed codec (0: the codec's own).
struct AudioFileFormat
{
    QString container;
    QString codec;
    QString sampleFormat;
    qint64 bitRate = 0;

    // A WAVE file of 32-bit float samples.
    static AudioFileFormat floatWave() { return { QStringLiteral("wav"), QStringLiteral("pcm_f32le"), QStringLiteral("flt"), 0 }; }
    bool operator==(const AudioFileFormat &) const = default;
};

} // namespace platform
