/*
 * Hides or shows the clips and audio clips in a list as one toggle. The first such object decides
 * the direction, and setHidden brings the rest to the same state, so a mixed list ends up uniform.
 * setHidden records exactly what it changed, and its undo step runs setHidden again on that record
 * with the flag reversed.
 */
#include "shared/timeline/KLHideUnhideAction.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/undo/KLUndoManager.h"

namespace {

bool hides(const KLTimelineObject &object)
{
    return object.type() == kKLClipObjectType || object.type() == kKLAudioClipObjectType;
}

// The two classes store opposite flags, visible and hidden; this brings them to one sense. An
// object that is neither counts as not shown.
bool isShown(const KLTimelineObject &object)
{
    if (const auto *clip = dynamic_cast<const KLMovieClip *>(&object))
        return clip->visible();
    const auto *audio = dynamic_cast<const KLAudioTrack *>(&object);
    return audio && !audio->isHidden();
}

} // namespace

bool KLHideUnhideAction::shouldEnable(const KLTimelineObjectList &objects)
{
    return std::any_of(objects.cbegin(), objects.cend(), [](const auto &object) { return object && hides(*object); });
}

bool KLHideUnhideAction::isVisible(const KLTimelineObjectList &objects)
{
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        if (object && hides(*object))
            return isShown(*object);
    return false;
}

void KLHideUnhideAction::execute(const KLTimelineObjectList &objects) const
{
    if (shouldEnable(objects))
        setHidden(objects, isVisible(objects), true);
}

// The clips take their audio clips along; undo and redo set back exactly
// the objects that changed.
void KLHideUnhideAction::setHidden(const KLTimelineObjectList &objects, bool hidden, bool withSound) const
{
    KLTimelineObjectList changed;
    for (const std::shared_ptr<KLTimelineObject> &object : objects) {
        // Only an object whose shown state equals the wanted hidden state has anything to change,
        // so ones already in that state stay out of the undo record.
        if (!object || !hides(*object) || isShown(*object) != hidden)
            continue;
        changed.append(object);
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        if (!clip) {
            std::static_pointer_cast<KLAudioTrack>(object)->setIsHidden(hidden);
            continue;
        }
        clip->setVisible(!hidden);
        const std::shared_ptr<KLMovieTimeManager> manager = clip->timeManager();
        if (!withSound || !manager)
            continue;
        for (const std::shared_ptr<KLAudioTrack> &audio : manager->queries().audioTracksOfClip(*clip))
            if (audio->isHidden() != hidden) {
                audio->setIsHidden(hidden);
                changed.append(audio);
            }
    }
    const std::shared_ptr<KLUndoManager> undo = mUndoManager.lock();
    // The record already lists the sound that changed, so the replay passes false for withSound;
    // otherwise undoing a hide would also show tracks that were hidden before it.
    if (undo && !changed.isEmpty())
        undo->registerUndo(changed.first().get(), [manager = mUndoManager, changed, hidden] {
            KLHideUnhideAction(manager).setHidden(changed, !hidden, false);
        });
}
