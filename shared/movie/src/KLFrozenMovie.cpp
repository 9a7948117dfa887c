/*
 * Copies the state of the movie out of its live timeline objects, so that later edits to those
 * objects don't change what a reader sees. of() reads the time manager on the main thread, takes
 * over the project bounds and trim, then has clips, annotations and sound copied, and returns the
 * result as const. Media assets are not copied but held by shared pointer. annotationsAtTime()
 * answers from the copied list alone.
 */
#include "shared/movie/KLFrozenMovie.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/annotations/KLDrawableObject.h"

#include "platform/foundation/Dispatch.h"

namespace {

KLFrozenMovie::Span spanOf(const KLTimelineObject &object)
{
    return { object.start(), object.duration() };
}

QList<KLFrozenMovie::Transition> frozenTransitions(const KLMovieClip &clip)
{
    QList<KLFrozenMovie::Transition> transitions;
    // The other clip of a transition is kept as an id, so the copy holds no pointer to a live
    // clip.
    for (const std::shared_ptr<KLMovieTransitionObject> &end : clip.transitions())
        transitions.append({ end->instructionID(), end->transitionType(), end->alignmentType(), end->duration(),
                             end->secondaryClipId() });
    return transitions;
}

QList<KLFrozenMovie::Zoom> frozenZooms(const KLMovieClip &clip)
{
    QList<KLFrozenMovie::Zoom> zooms;
    // Animations of another kind fail the cast and are left out.
    for (const std::shared_ptr<KLMovieAnimation> &animation : clip.timelineAnimationObjects())
        if (const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animation))
            zooms.append({ spanOf(*zoom), zoom->zoomValue(), zoom->zoomType(), zoom->zoomCanvasRect() });
    return zooms;
}

std::shared_ptr<const platform::MediaAsset> mediaOf(const std::shared_ptr<KLAsset> &asset)
{
    return asset ? asset->avAsset() : nullptr;
}

// A drawable of the copy's own: off every surface and undo manager.
std::shared_ptr<KLDrawableObject> privateCopy(const KLDrawableObject &drawable)
{
    std::shared_ptr<KLDrawableObject> copy = drawable.copyWithZone();
    // Detaching comes before the copy is handed out, so drawing or changing it can't reach the
    // editor's layer or undo history.
    copy->setLayer(nullptr, nullptr);
    copy->setCurrentUndoManager(nullptr);
    return copy;
}

} // namespace

std::shared_ptr<const KLFrozenMovie> KLFrozenMovie::of(const KLMovieTimeManager &manager)
{
    // The reads below take no lock, so they have to stay together on this one thread.
    PLATFORM_ASSERT_MAIN_THREAD();
    std::shared_ptr<KLFrozenMovie> frozen(new KLFrozenMovie);
    frozen->mProjectBounds = manager.originalProjectBounds();
    frozen->mCropRect = manager.finalProjectBounds();
    // Without a timeline trim, mTimelineTrim keeps its initial value.
    if (const std::shared_ptr<KLMovieTimelineObject> trim = manager.timelineTrim())
        frozen->mTimelineTrim = spanOf(*trim);
    frozen->mPlayDuration = manager.queries().playerDuration();
    frozen->freezeClips(manager);
    frozen->freezeAnnotations(manager);
    frozen->freezeSound(manager);
    return frozen;
}

void KLFrozenMovie::freezeClips(const KLMovieTimeManager &manager)
{
    for (const std::shared_ptr<KLMovieClip> &clip : manager.queries().movieClips()) {
        Clip frozen;
        frozen.identifier = clip->timelineObjectId();
        frozen.assetPath = clip->asset() ? clip->asset()->path() : QString();
        frozen.media = mediaOf(clip->asset());
        frozen.trackIndex = clip->trackIndex();
        frozen.layerIndex = clip->layerIndex();
        frozen.visible = clip->visible();
        frozen.joinMethod = clip->joinMethod();
        frozen.fitToCrop = clip->fitToCrop();
        // Both positions are stored because they can differ: KLGenericAudioComposer, for one,
        // shifts a clip's volume levels by the gap between its real start and its start.
        frozen.start = clip->start();
        frozen.duration = clip->duration();
        frozen.realStart = clip->realStartTime();
        frozen.realDuration = clip->realDuration();
        if (const std::shared_ptr<KLAddonTimelineObject> trim = clip->effectiveTrim())
            frozen.trim = spanOf(*trim);
        // The cuts are asked of the manager's queries with the clip as argument, not of the clip
        // itself, and keep the order they come in.
        for (const std::shared_ptr<KLAddonTimelineObject> &cut : manager.queries().effectiveCutObjects(*clip))
            frozen.effectiveCuts.append(spanOf(*cut));
        frozen.originalBounds = clip->originalBounds();
        frozen.finalBounds = clip->finalBounds();
        frozen.rotation = clip->clipRotationAngle();
        frozen.transitions = frozenTransitions(*clip);
        frozen.zooms = frozenZooms(*clip);
        mClips.append(frozen);
    }
}

// The annotations the user made; the canvas and the clip bounds are the
// editor's and the clips are drawn from their own copies.
void KLFrozenMovie::freezeAnnotations(const KLMovieTimeManager &manager)
{
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : manager.queries().timeEditableAnnotations()) {
        // privateCopy() takes a reference, so an object without a drawable has to be skipped
        // before the dereference below.
        if (!annotation->annotation())
            continue;
        mAnnotations.append({ annotation->timelineObjectId(), annotation->trackIndex(), annotation->realStartTime(),
                              annotation->realEndTime(), annotation->isTopmost(), annotation->bounds(),
                              privateCopy(*annotation->annotation()) });
    }
}

void KLFrozenMovie::freezeSound(const KLMovieTimeManager &manager)
{
    for (const std::shared_ptr<KLAudioTrack> &track : manager.queries().audioTracks()) {
        AudioClip frozen { track->timelineObjectId(), track->keyTimelineObjectId(), track->asset(), track->track(), track->childIndex(), track->realStartTime(), track->realDuration(), track->volume(), track->fadeInDuration(), track->fadeOutDuration(), track->isHidden(), {} };
        // The levels must be complete before the append: the list stores a copy, and whatever is
        // added to the local value later would be lost.
        for (const std::shared_ptr<KLVolumeLevelObject> &level : track->volumeLevels())
            frozen.levels.append({ spanOf(*level), level->volume(), level->childIndex() });
        mAudioClips.append(frozen);
    }
    // Only the first music track counts, as in KLGenericAudioComposer. Without music,
    // mBackgroundMusic keeps its initial value.
    if (const auto music = manager.queries().bgAudioTracks(); !music.isEmpty()) {
        const KLBackGroundAudioTrack &first = *music.first();
        mBackgroundMusic = BackgroundMusic { first.assetPath(), first.asset(), first.track(), first.volume(),
                                             first.fadeInDuration(), first.fadeOutDuration(), first.loop() };
    }
}

// The pointers lead into mAnnotations, so a caller must hold on to the frozen movie for as long as
// it uses them. They come in the order in which the annotations were frozen.
QList<const KLFrozenMovie::Annotation *> KLFrozenMovie::annotationsAtTime(double time) const
{
    QList<const Annotation *> shown;
    // Times are compared as whole milliseconds, and both ends count. An annotation that runs from
    // 1 to 2 seconds is shown at 1 and still at 2, so at 2 it appears together with one that
    // begins there.
    const qint64 at = KLMilliseconds(time);
    for (const Annotation &annotation : mAnnotations)
        if (at >= KLMilliseconds(annotation.realStart) && at <= KLMilliseconds(annotation.realEnd))
            shown.append(&annotation);
    return shown;
}
