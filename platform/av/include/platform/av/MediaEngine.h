#pragma once

#include "platform/av/MovieReader.h"
#include "platform/av/MovieWriter.h"

#include <chrono>
#include <memory>

namespace platform {

// The media facility: reads movie files (what they hold, a frame at a time)
// and writes them (encoding and interleaving the streams). One engine serves
// the process, chosen by the back-end loader under the facility name "media":
// "ffmpeg", else "null", which answers every call with kMovieMediaUnavailable
// and the reason.
//
// Only files on disk are read and written: a URL is refused and nothing is
// fetched. Reading has a time budget per call, so a hostile file cannot hang
// the caller.
class MediaEngine
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeBudget { 10'000 };

    virtual ~MediaEngine() = default;

    virtual QString name() const = 0;

    // Opens the movie file at `path` and reads what it holds. `timeBudget`
    // bounds this call and every later frameAt() on its own.
    virtual Result<std::unique_ptr<MovieReader>> openMovie(const QString &path,
                                                           std::chrono::milliseconds timeBudget = kDefaultTimeBudget)
        = 0;
    // Creates (or replaces) the movie file at `path` to write the tracks of
    // `settings` into.
    virtual Result<std::unique_ptr<MovieWriter>> createMovie(const QString &path, const MovieSettings &settings) = 0;

    // A new engine of the back-end the loader chooses, for a program's
    // start-up to own and hand to its parts.
    static std::unique_ptr<MediaEngine> load();
    // The engine of this process, chosen on first use.
    static MediaEngine &shared();
    // Replaces it (tests).
    static void setShared(std::unique_ptr<MediaEngine> engine);
};

} // namespace platform
