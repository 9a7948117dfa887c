#pragma once

#include "platform/av/MediaTrack.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>

namespace platform {

// The tracks of a movie file, read on first use: their kinds, time ranges,
// picture sizes and turns, frame rates, codecs and sound formats. Made
// without touching the file; the first question opens it through the
// process's media engine under the rules of MovieProbe (regular files on
// disk only, the movie containers only, within a time budget and the size
// limits), reads the header and closes it again. A file that cannot be read
// has no tracks and a zero duration, and error() says why.
//
// Shared between threads: the first question from any thread reads the
// file, the others wait for it; afterwards nothing changes.
class MediaAsset
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeBudget { 10'000 };

    explicit MediaAsset(QString path, std::chrono::milliseconds timeBudget = kDefaultTimeBudget);
    MediaAsset(const MediaAsset &) = delete;
    MediaAsset &operator=(const MediaAsset &) = delete;

    const QString &path() const { return mPath; }

    // Every track in the file's order (cover pictures do not count).
    const QList<MediaTrack> &tracks() const;
    QList<MediaTrack> tracksWithKind(MediaKind kind) const;
    // The length of the movie; zero when the file does not tell or cannot be read.
    MediaTime duration() const;
    // Whether the file was read; false with the reason in error().
    bool isReadable() const;
    const Error &error() const;

private:
    void load() const;

    const QString mPath;
    const std::chrono::milliseconds mTimeBudget;
    mutable std::once_flag mLoaded;
    mutable QList<MediaTrack> mTracks;
    mutable MediaTime mDuration;
    mutable Error mError;
};

} // namespace platform
