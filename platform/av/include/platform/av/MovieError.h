#pragma once

#include "platform/foundation/Error.h"

#include <QString>

namespace platform {

inline const QString kMovieErrorDomain = QStringLiteral("pixmosa.platform.av");

enum MovieErrorCode : qint64 {
    kMovieFileNotFound = 1,
    kMovieNotAFile = 2,          // a URL, a folder or a device: only files on disk are read
    kMovieFileNotReadable = 3,   // no permission, or reading failed
    kMovieNotAMovie = 4,         // not in a movie format that is read
    kMovieNoVideo = 5,           // a frame was asked of a movie without a video track
    kMovieUnsupportedCodec = 6,  // the video is in a format that cannot be decoded
    kMovieDamaged = 7,           // truncated or corrupt data
    kMovieTooLarge = 8,          // video dimensions beyond kMaximumSide or kMaximumPixels
    kMovieTimedOut = 9,          // a call used up its time budget
    kMovieNoSize = 10,           // a frame was asked to fit an empty size
    kMovieMediaUnavailable = 11, // this session has no media engine; the reason says why
    kMovieEncoderMissing = 12,   // no encoder or container of those asked is installed
    kMovieNotWritable = 13,      // the movie file cannot be created or written
    kMovieBadInput = 14,         // frames or samples that do not fit the movie being written
    kMovieNoAudio = 15,          // sound was asked of a movie without an audio track
    kMovieDiskFull = 16,         // the disk has no room left for the movie being written
    kMovieCancelled = 17,        // the work was cancelled before it was done
};

// The limits of the pictures read and written: a side of kMaximumSide pixels
// at most, kMaximumPixels in all.
constexpr int kMovieMaximumSide = 16384;
constexpr qint64 kMovieMaximumPixels = qint64(8192) * 8192;

} // namespace platform
