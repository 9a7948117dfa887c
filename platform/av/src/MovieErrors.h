#pragma once

#include "platform/av/MovieError.h"

namespace platform::av {

// An error of kMovieErrorDomain about the movie at `path`: a sentence for the
// code, the path, and `reason` (what FFmpeg or the system said) when given.
Error movieError(MovieErrorCode code, const QString &path, const QString &reason = {});

// FFmpeg's text for one of its error numbers.
QString avErrorText(int error);

// What writing the movie at `path` met while doing `what`: kMovieDiskFull
// for a full disk, else kMovieNotWritable, with FFmpeg's text.
Error writingError(const QString &path, const QString &what, int error);

} // namespace platform::av
