/*
 * Appends a video file to the end of the active movie document and announces the change. It
 * returns false, with nothing added, when no movie document is active or the file has no positive
 * duration.
 */
#include "app/videoeditor/media/KLClipAddAction.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/timeline/KLTimelineEditing.h"

#include "platform/foundation/NotificationCenter.h"

bool KLClipAddAction::addClipAtEnd(const QString &path)
{
    const auto document = std::dynamic_pointer_cast<KLMovieDocument>(KLEngine::sharedEngine().activeDocument());
    const std::shared_ptr<KLMovie> movie = document ? document->getMovie() : nullptr;
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    // Written as a negated comparison so that a duration that is not a number is refused as well.
    if (!manager || !(KLAsset(path, KLAsset::kVideoAsset).duration() > 0))
        return false;
    const std::shared_ptr<KLMovieClip> clip = KLTimelineEditing::clipForFile(movie->assetManager(), path);
    // Read before the clip is added, while the duration still marks the end of the existing
    // content.
    clip->setStart(manager->queries().playerDuration());
    manager->addTimelineObject(clip);
    // Posted after the insertion, so observers find the clip already in the movie.
    platform::NotificationCenter::defaultCenter().post(kKLTimelineActionExecutionNotification, this,
                                                       { { kKLTimelineActionID, int(kKLClipsAddedTimelineAction) } });
    return true;
}
