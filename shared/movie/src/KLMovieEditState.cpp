/*
 * Answers what has been edited in a movie, empties it, and brings the clips of older projects into
 * the present form. The questions are worked out afresh from the manager's queries at each call,
 * with no state kept here. Clearing removes attached pieces before their owners and sends its
 * notifications once at the end. The upgrade gives clips their identifiers first, then lays out
 * their starts, and last ties the cuts to the identifiers.
 */
#include "shared/movie/KLMovieEditState.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "TimelineLists.h"

#include <algorithm>

namespace {

// The types clearAll() walks, as a project holds them.
const QList<quint64> kClearedTypes = { kKLAnnotationObjectType, kKLMovieCropObjectType, kKLTransitionObjectType,
                                       kKLZoomAnimationObjectType, kKLBackgroundMusicObjectType, kKLAudioClipObjectType,
                                       kKLClipObjectType };

} // namespace

bool KLMovieEditState::isCropped() const
{
    return mManager.originalProjectBounds() != mManager.finalProjectBounds();
}

bool KLMovieEditState::isResized() const
{
    const KLClipList clips = mManager.queries().movieClips();
    return std::any_of(clips.cbegin(), clips.cend(),
                       [](const std::shared_ptr<KLMovieClip> &clip) { return clip->originalBounds() != clip->finalBounds(); });
}

bool KLMovieEditState::hasAnnotationsOrAnimations() const
{
    const KLMovieTimeQueries &queries = mManager.queries();
    return !queries.timeEditableAnnotations().isEmpty() || !queries.animationObjects().isEmpty();
}

bool KLMovieEditState::hasChangedSound() const
{
    const KLAudioTrackList tracks = mManager.queries().audioTracks();
    return std::any_of(tracks.cbegin(), tracks.cend(), [](const std::shared_ptr<KLAudioTrack> &track) {
        // A track counts as unchanged only with no volume levels, a volume of exactly 1.0 and no
        // fades.
        return !track->volumeLevels().isEmpty() || track->volume() != 1.0 || track->fadeInDuration() > 0.0
            || track->fadeOutDuration() > 0.0;
    });
}

// Background music and transitions count: an export must render them, and a
// save must keep them.
bool KLMovieEditState::isEdited() const
{
    const KLMovieTimeQueries &queries = mManager.queries();
    const KLClipList clips = queries.movieClips();
    const bool trimmed = std::any_of(clips.cbegin(), clips.cend(), [](const std::shared_ptr<KLMovieClip> &clip) { return bool(clip->trim()); });
    // More than one clip is an edit in itself, even when none of them has been trimmed, cut or
    // resized.
    return isCropped() || isResized() || hasAnnotationsOrAnimations() || clips.size() > 1 || !queries.allCuts().isEmpty()
        || !queries.allVolumeLevels().isEmpty() || trimmed || hasChangedSound() || !queries.bgAudioTracks().isEmpty()
        || !queries.transitionInstructions().isEmpty();
}

bool KLMovieEditState::hasTutorialVideo() const
{
    return !tutorialVideos().isEmpty();
}

bool KLMovieEditState::hasTutorialVideo(double time) const
{
    const KLClipList cameras = tutorialVideos();
    // The end is exclusive: a clip from 2 s to 5 s is found at 2 but not at 5, so two clips that
    // meet do not both match.
    return std::any_of(cameras.cbegin(), cameras.cend(),
                       [time](const std::shared_ptr<KLMovieClip> &clip) { return clip->start() <= time && time < clip->end(); });
}

KLClipList KLMovieEditState::tutorialVideos() const
{
    KLClipList cameras;
    // A layer other than 0 is what makes a clip a tutorial video; its asset is not looked at.
    for (const std::shared_ptr<KLMovieClip> &clip : mManager.queries().movieClips())
        if (clip->layerIndex() != 0)
            cameras.append(clip);
    return cameras;
}

void KLMovieEditState::removeWithAttachments(const std::shared_ptr<KLTimelineObject> &object, KLTimelineObjectList &removed)
{
    if (const auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object)) {
        // The pieces are gathered before the first removal, so that taking one from its owner
        // cannot disturb the lists being walked. They go in the order cuts, trim, animations, with
        // cuts and animations from last to first.
        KLTimelineObjectList attached;
        const KLCutList cuts = primary->cuts();
        for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut)
            attached.append(*cut);
        if (const std::shared_ptr<KLAddonTimelineObject> trim = primary->trim())
            attached.append(trim);
        const KLAnimationList animations = primary->timelineAnimationObjects();
        for (auto animation = animations.crbegin(); animation != animations.crend(); ++animation)
            attached.append(*animation);
        // Only what the manager did remove is reported. Since the pieces precede their owner in
        // the list, walking it backwards meets the owner first.
        for (const std::shared_ptr<KLTimelineObject> &piece : attached)
            if (mManager.removeTimelineObject(piece))
                removed.append(piece);
    }
    if (mManager.removeTimelineObject(object))
        removed.append(object);
}

void KLMovieEditState::clearAll()
{
    KLTimelineObjectList removed;
    for (const quint64 type : mManager.timelineObjects().types()) {
        if (!kClearedTypes.contains(type))
            continue;
        // Held as a list of its own, because the removals below change the manager's list during
        // the walk.
        const KLTimelineObjectList objects = mManager.timelineObjects().list(type);
        for (auto object = objects.crbegin(); object != objects.crend(); ++object)
            removeWithAttachments(*object, removed);
    }
    // Done once after all removals, so the project is rearranged and observers are told when the
    // cleared state is complete.
    mManager.refresh().rearrange();
    mManager.post(kKLMovieTimeManagerDimensionDidUpdateNotification);
    mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, removed);
}

void KLMovieEditState::supportBackwardCompatibility()
{
    const std::shared_ptr<KLMovieInterface> movie = mManager.movie();
    // The list is fetched anew at each step and walked by index, so no iterator is held while the
    // body calls into the manager and the movie.
    for (qsizetype index = 0; index < mManager.timelineObjects().list(kKLClipObjectType).size(); ++index) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(mManager.timelineObjects().list(kKLClipObjectType).at(index));
        if (!clip)
            continue;
        // Needed before the cuts are tied to their clips at the end: a clip with an empty
        // identifier could not be told from another one.
        if (clip->timelineObjectId().isEmpty())
            clip->setTimelineObjectId(KLMovieTimeManager::newIdentifier());
        clip->setTrackIndex(qint64(clip->layerIndex()));
        // The check keeps a second run from adding another bound annotation to the same clip.
        if (!mManager.queries().clipBoundAnnotationFor(*clip))
            mManager.canvas().addClipBoundObject(clip, false);
        clip->loadAudioTracks();
        if (movie)
            movie->loadAudioTrackOldVersionAttributesForMovieClip(clip);
    }
    // Starts are laid out after the loop, when the clips have their identifiers and tracks.
    setUpClipStart();
    for (const std::shared_ptr<KLMovieClip> &clip : objectsOfClass<KLMovieClip>(mManager.timelineObjects().list(kKLClipObjectType)))
        for (const std::shared_ptr<KLAddonTimelineObject> &cut : clip->cuts())
            cut->setParentTimelineObjectId(clip->timelineObjectId());
}

void KLMovieEditState::setUpClipStart()
{
    double running = 0.0;
    for (const std::shared_ptr<KLMovieClip> &clip : objectsOfClass<KLMovieClip>(mManager.timelineObjects().list(kKLClipObjectType))) {
        if (clip->layerIndex() != 0) {
            const std::shared_ptr<KLMovieClip> under = mManager.queries().clipAtTime(clip->start());
            clip->setStart(under ? under->start() : 0.0);
        } else {
            clip->setStart(running);
            // Clips of layer 0 follow each other by their real duration: lengths of 4 s and 6 s
            // give starts of 0 and 4.
            running += clip->realDuration();
        }
        // The opposite of KLMovieCompositions::updateStartTime(), which lays out clips in a like
        // manner but takes this mark off.
        clip->setIsOldMovieDocument(true);
    }
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate(true);
}
