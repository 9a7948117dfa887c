#pragma once

#include "shared/jobs/KLWorkerJob.h"

#include "platform/av/MovieWriter.h"
#include "platform/foundation/Error.h"

#include <QSize>
#include <QString>

// What a movie encoding job ("encodeMovie") makes: the part of a source
// movie from `start` on, `duration` seconds long (to its end when 0), its
// pictures scaled down to fit `maximumSize` (the source's size when empty),
// in H.264, with the source's sound in AAC when it has one and it is kept.
// It crosses to the worker as one JSON argument, read back with checks.
struct KLMovieEncodingSettings
{
    QString source;
    double start = 0;
    double duration = 0;
    QSize maximumSize;
    // Bits per second of the pictures; 0 leaves the quality to the encoder.
    qint64 videoBitRate = 0;
    bool keepsSound = true;
    platform::MovieContainer container = platform::MovieContainer::Mp4;

    QString toArgument() const;
    // An error of kKLJobErrorDomain for what is no such JSON object, or
    // holds a time or a size out of range.
    static platform::Result<KLMovieEncodingSettings> fromArgument(const QString &argument);

    // The container the file's name asks for: ".mp4", ".mov" or ".mkv".
    static platform::Result<platform::MovieContainer> containerOf(const QString &destination);
    // A job that writes the movie to destination, in the container its name asks for.
    static platform::Result<KLWorkerJobRequest> jobRequest(KLMovieEncodingSettings settings, const QString &destination,
                                                           const QString &stoppedDescription);

    bool operator==(const KLMovieEncodingSettings &) const = default;
};
