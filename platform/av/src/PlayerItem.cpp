/*
 * Keeps what an item plays in a shared, constant Contents that a change replaces whole, so that
 * whoever holds the old one goes on reading it unchanged. While a player is attached, it is told
 * of changes and takes the seeks; without one the item keeps a position of its own. Loading checks
 * the sources on a queue of its own and brings the result back through dispatchMain(), where
 * loaded() sets the status and the error.
 */
#include "platform/av/PlayerItem.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/Player.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"

#include <QSet>

#include <cmath>

namespace platform {

namespace {

// Every source of the composition opened, and a picture of each of its
// video tracks decoded: the first failure.
Error readabilityOf(const Composition &composition)
{
    // One entry for a file and track: a clip cut into twenty segments is opened once, at the first
    // segment that uses it.
    QSet<QPair<QString, int>> checked;
    for (const CompositionTrack &track : composition.tracks()) {
        for (const CompositionSegment &segment : track.segments()) {
            if (segment.isEmpty() || checked.contains({ segment.asset->path(), segment.sourceTrack.trackId }))
                continue;
            checked.insert({ segment.asset->path(), segment.sourceTrack.trackId });
            if (!segment.asset->isReadable())
                return segment.asset->error();
            if (track.kind() != MediaKind::Video)
                continue;
            Result<std::unique_ptr<MovieReader>> movie = MediaEngine::shared().openMovie(segment.asset->path());
            if (!movie)
                return movie.error();
            Result<std::unique_ptr<VideoTrackReader>> reader = movie.value()->videoTrackReader(segment.sourceTrack.trackId);
            if (!reader)
                return reader.error();
            // A tiny picture is enough to show that the track decodes. Only the start of the first
            // segment using the track is tried, so damage further on goes unnoticed here.
            if (Result<VideoFrame> frame = reader.value()->frameAt(segment.source.start, QSize(16, 16)); !frame)
                return frame.error();
        }
    }
    return {};
}

OperationQueue &loadingQueue()
{
    static OperationQueue queue(QStringLiteral("Player items"));
    return queue;
}

} // namespace

PlayerItem::PlayerItem(Composition composition, std::optional<VideoComposition> videoComposition,
                       std::optional<AudioMix> audioMix)
    : mContents(std::make_shared<const Contents>(Contents { std::move(composition), std::move(videoComposition), std::move(audioMix) }))
{
}

void PlayerItem::setVideoComposition(const std::optional<VideoComposition> &videoComposition)
{
    // The new contents must be in place before the player is told, since it is given no values
    // with the call.
    mContents = std::make_shared<const Contents>(Contents { mContents->composition, videoComposition, mContents->audioMix });
    if (mPlayer)
        mPlayer->itemVideoCompositionChanged();
}

void PlayerItem::setAudioMix(const std::optional<AudioMix> &audioMix)
{
    mContents = std::make_shared<const Contents>(Contents { mContents->composition, mContents->videoComposition, audioMix });
    if (mPlayer)
        mPlayer->itemAudioMixChanged();
}

MediaTime PlayerItem::Contents::frameDuration() const
{
    if (videoComposition && videoComposition->frameDuration > MediaTime(0))
        return videoComposition->frameDuration;
    // With no usable duration in the video composition the fastest track decides, rounded to whole
    // frames: 29.97 gives 1/30. No video track, or a rate below 1, gives 1/30 too.
    double fastest = 0;
    for (const CompositionTrack *track : composition.tracksWithKind(MediaKind::Video))
        fastest = std::max(fastest, track->nominalFrameRate());
    return MediaTime(1, fastest >= 1 ? qint32(std::lround(fastest)) : 30);
}

MediaTime PlayerItem::frameDuration() const
{
    return mContents->frameDuration();
}

MediaTime PlayerItem::currentTime() const
{
    return mPlayer ? mPlayer->currentTime() : mPosition;
}

void PlayerItem::setPosition(const MediaTime &time)
{
    // A time before the start becomes 0, one past the end the duration.
    mPosition = std::clamp(time, MediaTime(0), duration());
    mHasPosition = true;
}

void PlayerItem::seekToTime(const MediaTime &time, const MediaTime &toleranceBefore, const MediaTime &toleranceAfter,
                            std::function<void(bool finished)> completion)
{
    if (mPlayer) {
        mPlayer->seekToTime(time, toleranceBefore, toleranceAfter, std::move(completion));
        return;
    }
    // Without a player the position is exact, so the tolerances play no part.
    setPosition(time);
    if (completion)
        dispatchMain([completion = std::move(completion)] { completion(true); });
}

void PlayerItem::loadValuesAsynchronously(std::function<void(const Error &)> completion)
{
    // The operation holds the contents of this moment, so a later change does not disturb the
    // check. `this` is touched only while `alive` still locks, which requires the item to be
    // destroyed on the thread that runs the dispatched block; the completion is called even when
    // the item is gone.
    loadingQueue().addOperation([contents = mContents, alive = std::weak_ptr<bool>(mAlive), this, completion = std::move(completion)] {
        const Error error = readabilityOf(contents->composition);
        dispatchMain([alive, this, error, completion] {
            if (alive.lock())
                loaded(error);
            if (completion)
                completion(error);
        });
    });
}

void PlayerItem::loaded(const Error &error)
{
    // A success also clears the error of an earlier load.
    mError = error;
    mStatus = error ? Status::Failed : Status::ReadyToPlay;
}

} // namespace platform
