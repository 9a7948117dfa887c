/*
 * Answers the audio page by walking from the timeline callback or the weakly held movie to the
 * value asked for. Nothing is cached, so the answers follow whatever timeline and movie exist at
 * that moment. A missing link ends the walk with an empty list, no range, a null track or false,
 * and callers need no check of their own.
 */
#include "KLTimelineAudioDatasource.h"

#include "app/timeline/KLTimelineViewController.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"
#include "app/timeline/markmode/KLTimelineMarkMode.h"

#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/timeline/KLTimelineEditing.h"

KLAudioTrackList KLTimelineAudioDatasource::targetAudioClips() const
{
    KLTimelineViewController *timeline = mTimeline();
    return timeline ? timeline->editing().targetAudioClips() : KLAudioTrackList();
}

std::optional<KLTimeRange> KLTimelineAudioDatasource::markedTimeRange() const
{
    KLTimelineViewController *timeline = mTimeline();
    const KLMarkModeTrackController *track = timeline ? timeline->markMode().markModeTrackController() : nullptr;
    const std::shared_ptr<KLTimeLineMarkObject> range = track ? track->markedTimeRangeObject() : nullptr;
    if (!range)
        return std::nullopt;
    // The second argument is an end, not a length: a marked object with start 4 and duration 3
    // gives 4 and 7.
    return KLTimeRange::timeRangeWithStart(range->start(), range->start() + range->duration());
}

std::shared_ptr<KLBackGroundAudioTrack> KLTimelineAudioDatasource::backgroundMusic() const
{
    // The local shared pointer keeps the movie alive until the queries are done.
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    if (!manager)
        return nullptr;
    const QList<std::shared_ptr<KLBackGroundAudioTrack>> music = manager->queries().bgAudioTracks();
    return music.isEmpty() ? nullptr : music.first();
}

bool KLTimelineAudioDatasource::isAudioTrackPresent() const
{
    KLTimelineViewController *timeline = mTimeline();
    return timeline && timeline->editing().isAudioTrackPresent();
}
