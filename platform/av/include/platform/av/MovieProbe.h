#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/MovieError.h"
#include "platform/foundation/Error.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace platform {

// What a movie file holds, and its pictures: the duration, the size at which
// a player shows the first video track, its frame rate, the codecs of the
// tracks, and the frame shown at a given time, made small for thumbnails.
//
// Only files on disk are read, in the movie formats of MP4 and QuickTime,
// Matroska and WebM, AVI and MPEG, and the sound files of MP3, WAV and raw
// AAC (no pictures): a URL is refused and nothing is fetched.
// Every call (opening, each frame) has a time budget; a file that would make
// it read or decode for longer is refused with kMovieTimedOut, so a hostile
// file cannot hang the caller. Failures are errors of kMovieErrorDomain, never
// a blank picture.
//
// The probe reads through the process's media engine (MediaEngine::shared()).
// A probe is used from one thread at a time; it may be moved between threads.
class MovieProbe
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeBudget { 10'000 };
    static constexpr int kMaximumSide = kMovieMaximumSide;
    static constexpr qint64 kMaximumPixels = kMovieMaximumPixels;

    // Opens the movie file at `path` and reads what it holds. `timeBudget`
    // bounds this call and every later frameAt() on its own.
    static Result<MovieProbe> open(const QString &path,
                                   std::chrono::milliseconds timeBudget = kDefaultTimeBudget);

    MovieProbe(MovieProbe &&) noexcept;
    MovieProbe &operator=(MovieProbe &&) noexcept;
    ~MovieProbe();

    const QString &path() const;

    // The length of the movie, zero when the file does not tell.
    MediaTime duration() const;
    // The pixel size of the first video track as a player shows it: pixels
    // that are not square are stretched to square ones, and a track meant to
    // be turned by quarter turns is turned. Empty without a video track, and
    // for a track beyond kMaximumSide or kMaximumPixels.
    QSize pixelSize() const;
    // The first video track's nominal frames per second, 0 without one.
    double frameRate() const;
    // The codec names of the video tracks, then of the audio tracks, in the
    // order of the file: "H.264", "MPEG-2", "AAC", "IMA 4" for those codecs,
    // the file's four-character code or the codec's short name for others.
    QStringList videoCodecs() const;
    QStringList audioCodecs() const;
    bool hasVideo() const;
    bool hasAudio() const;
    // Every track of the file: video, audio, subtitles and data (cover
    // pictures do not count).
    int trackCount() const;

    // The frame of the first video track that a player shows at `time` from
    // the start (the last frame that starts at or before it; the first frame
    // for a time before the movie, the last for one after it), turned as the
    // track asks, scaled keeping its aspect ratio to the largest size that
    // fits `size`, up or down; a frame of exactly that size stays.
    Result<QImage> frameAt(const MediaTime &time, const QSize &size);

private:
    class Private;
    explicit MovieProbe(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace platform
