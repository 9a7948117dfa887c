/*
 * Checks whether a zoom animation may be created at a given time and adds one to each target that
 * is a movie clip. The check and the creation both take their targets from the same editing
 * object, but addZoomAnimationEffectAtTime does not run the validation itself. One duration is
 * worked out for the whole call and then cut to fit each clip.
 */
#include "app/videoeditor/KLZoomAnimationCreator.h"

#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimelineEditing.h"

#include <algorithm>

KLZoomAnimationCreator::KLZoomAnimationCreator(KLTimelineEditing &editing, std::shared_ptr<KLMovieInterface> movie)
    : mEditing(editing), mMovie(std::move(movie))
{
}

KLZoomAnimationCreator::Validation KLZoomAnimationCreator::validation(double seconds, bool animationSelected,
                                                                      bool clipsSelected, const KLTimelineObjectList &targets)
{
    // A selected animation settles the answer before the targets are looked at, so even an empty
    // target list passes here.
    if (animationSelected)
        return kMayCreate;
    if (targets.isEmpty())
        return clipsSelected ? kNoSelectedClipAtPlayHead : kNoTargetClip;
    // One target that ends too early refuses the whole request. A movie object is measured by its
    // real end time, others by their plain end.
    for (const std::shared_ptr<KLTimelineObject> &target : targets) {
        const auto *clip = dynamic_cast<const KLMovieTimelineObject *>(target.get());
        const double end = clip ? clip->realEndTime() : target->end();
        if (end < seconds + kMinimumDuration)
            return kTooShortBeforeClipEnd;
    }
    return kMayCreate;
}

KLZoomAnimationCreator::Validation KLZoomAnimationCreator::validateCreateZoomAnimationAt(double seconds) const
{
    return validation(seconds, !mEditing.selectedZoomAnimationObjects().isEmpty(), !mEditing.selectedClips().isEmpty(),
                      mEditing.zoomAnimationTargetTimelineObjects());
}

double KLZoomAnimationCreator::creationDuration(double seconds, const KLTimelineObjectList &zoomAnimations)
{
    // Tests the moment at which a full-length animation would end. With a kDuration of 3, a start
    // at 10 and an existing animation from 12 to 15, that moment is 13, so the result is 12 - 10 =
    // 2.
    const double later = seconds + kDuration;
    for (const std::shared_ptr<KLTimelineObject> &animation : zoomAnimations)
        if (animation && animation->start() <= later && later < animation->end())
            return animation->start() - seconds;
    return kDuration;
}

KLTimelineObjectList KLZoomAnimationCreator::addZoomAnimationEffectAtTime(double seconds, double zoomValue, quint64 zoomType) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    if (!manager)
        return {};
    // Measured before the loop, so the animations added below cannot shorten one another.
    const double duration = creationDuration(seconds, manager->queries().movieTimelineObjectsOfType(kKLZoomAnimationObjectType));
    KLTimelineObjectList made;
    for (const std::shared_ptr<KLTimelineObject> &target : mEditing.zoomAnimationTargetTimelineObjects()) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(target);
        if (!clip)
            continue;
        auto animation = std::make_shared<KLMovieZoomAnimation>();
        animation->setParentTimelineObjectId(clip->timelineObjectId());
        animation->setAnimationType(0);
        const double start = clip->fromPlayTime(clip->toRelativeTime(seconds));
        // The end never passes the clip's real end: with 2 seconds wanted and 1.5 left, the
        // animation lasts 1.5.
        animation->setStartTime(start, start + std::min(duration, clip->realEndTime() - start));
        animation->setZoomValue(zoomValue);
        animation->setZoomType(zoomType);
        animation->setTimeManager(clip->timeManager());
        // The model gives it the project's canvas and announces the new composition.
        mEditing.addActionToolObject(animation);
        made.append(animation);
    }
    return made;
}
