#pragma once

#include "AvPointers.h"
#include "platform/av/MovieError.h"

#include <chrono>

namespace platform::av {

// Whether `path` begins with a URL's scheme ("http:", "file:", "concat:").
bool isUrl(const QString &path);

// A movie file opened for reading, with its tracks known: only a regular file
// on disk, through FFmpeg's file protocol alone, in one of the movie formats
// read. Each call on it (opening, a frame) has the same time budget, counted
// from startCall(); FFmpeg's reads stop once it is used up.
class MovieInput
{
public:
    static Result<std::unique_ptr<MovieInput>> open(const QString &path, std::chrono::milliseconds timeBudget);

    MovieInput(const MovieInput &) = delete;
    MovieInput &operator=(const MovieInput &) = delete;

    AVFormatContext *context() const { return mContext.get(); }
    const QString &path() const { return mPath; }
    // Where the movie starts (its earliest track), in the time base of `stream`.
    int64_t startIn(const AVStream &stream) const;
    // The track of the kind that is no cover picture, `index` of them (0 the
    // first); null without one.
    AVStream *track(AVMediaType kind, int index = 0) const;
    // Seeks to the key frame of the track at or before the timestamp (in the
    // track's time base); where none is known before it, to the start.
    Error seekBefore(const AVStream &stream, int64_t timestamp);

    // Starts the time budget of a call afresh.
    void startCall();
    bool timedOut() const;
    // The error of a failed call: kMovieTimedOut when the budget ran out,
    // else `code` with FFmpeg's text for `error`.
    Error failure(MovieErrorCode code, int error) const;

private:
    MovieInput(QString path, std::chrono::milliseconds timeBudget);
    Error openFile();
    static int interrupted(void *input);

    QString mPath;
    std::chrono::milliseconds mTimeBudget;
    std::chrono::steady_clock::time_point mDeadline;
    // Declared before the format context, which reads through it, so that it
    // is closed after it.
    IOContextPointer mIO;
    FormatContextPointer mContext;
};

} // namespace platform::av
