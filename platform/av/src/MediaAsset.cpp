/*
 * Opens the movie file the first time anything about it is asked and keeps what was found: its
 * tracks and duration, or the error. The accessors reach load() directly or through tracks(), and
 * its once-flag lets one caller read while others wait, so the kept values stay as they are
 * afterwards.
 */
#include "platform/av/MediaAsset.h"

#include "platform/av/MediaEngine.h"

namespace platform {

MediaTime MediaTrack::end() const
{
    // Both lie well within the 64-bit range of a file's time stamps.
    const MediaTime startInScale = start.convertedTo(duration.timescale());
    // A start of 500 at scale 1000 and a duration of 90000 at scale 90000 give 45000 + 90000 =
    // 135000 at 90000.
    return MediaTime(startInScale.value() + duration.value(), duration.timescale());
}

MediaAsset::MediaAsset(QString path, std::chrono::milliseconds timeBudget)
    : mPath(std::move(path)), mTimeBudget(timeBudget)
{
}

void MediaAsset::load() const
{
    std::call_once(mLoaded, [this] {
        Result<std::unique_ptr<MovieReader>> reader = MediaEngine::shared().openMovie(mPath, mTimeBudget);
        if (!reader) {
            mError = reader.error();
            return;
        }
        mTracks = reader.value()->info().tracks;
        mDuration = reader.value()->info().duration;
    });
}

const QList<MediaTrack> &MediaAsset::tracks() const
{
    load();
    return mTracks;
}

QList<MediaTrack> MediaAsset::tracksWithKind(MediaKind kind) const
{
    QList<MediaTrack> found;
    for (const MediaTrack &track : tracks())
        if (track.kind == kind)
            found.append(track);
    return found;
}

MediaTime MediaAsset::duration() const
{
    load();
    return mDuration;
}

bool MediaAsset::isReadable() const
{
    load();
    return !mError;
}

const Error &MediaAsset::error() const
{
    load();
    return mError;
}

} // namespace platform
