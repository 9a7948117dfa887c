#pragma once

#include "platform/foundation/Error.h"

#include <QString>

#include <memory>

namespace platform {

// Writes float frames (one buffer per channel) into a new WAVE file of
// 32-bit float samples, through FFmpeg, on the caller's thread. The file is
// whole once finish() has returned.
class AudioFileWriter
{
public:
    // Replaces a file at that path.
    static Result<std::unique_ptr<AudioFileWriter>> create(const QString &path, double sampleRate, int channels);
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
