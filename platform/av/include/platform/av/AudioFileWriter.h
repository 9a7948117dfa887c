#pragma once

#include "platform/av/AudioFileFormat.h"
#include "platform/foundation/Error.h"

#include <QString>

#include <memory>

namespace platform {

// Writes float frames (one buffer per channel) into a new audio file of the
// format asked for (a WAVE file of 32-bit float samples unless told), through
// FFmpeg's muxer and encoder, on the caller's thread. A codec that cannot take
// the sample format asked for gets the first it takes. The file is whole once
// finish() has returned.
class AudioFileWriter
{
public:
    // Replaces a file at that path.
    static Result<std::unique_ptr<AudioFileWriter>> create(const QString &path, double sampleRate, int channels,
                                                           const AudioFileFormat &format = AudioFileFormat::floatWave());
    ~AudioFileWriter();
    AudioFileWriter(const AudioFileWriter &) = delete;
    AudioFileWriter &operator=(const AudioFileWriter &) = delete;

    Error write(const float *const *buffers, qsizetype frames);
    Error finish();
    qint64 framesWritten() const;
    const QString &path() const;

private:
    struct Private;
    explicit AudioFileWriter(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace platform
