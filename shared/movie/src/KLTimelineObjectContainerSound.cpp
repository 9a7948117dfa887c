/*
 * Changes the sound of the timeline and makes each change undoable: the single background music
 * track with its volume, fades and loop, and the volume, volume levels and fades of audio clips. A
 * change first records the old values, then sets the new ones on the track or through the time
 * manager. For audio clips the whole list of levels is recorded as copies beside the volume or
 * fade, and undo goes through the two setters that put levels and value back together. Those
 * setters record the state they replace, which gives redo.
 */
#include "shared/movie/KLTimelineObjectContainer.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "MovieLogging.h"
#include "UndoGroup.h"

#include <algorithm>

// The sound half of the edit container: the background music, and the
// volume and fades of audio clips.

KLVolumeLevelList KLTimelineObjectContainer::levelCopies(const KLVolumeLevelList &levels)
{
    // Undo needs copies because levels are also changed in place: changeVolumeInRange() moves
    // their starts and ends, and a recorded list sharing the same objects would change with them.
    KLVolumeLevelList copies;
    for (const std::shared_ptr<KLVolumeLevelObject> &level : levels)
        copies.append(level->copyAs<KLVolumeLevelObject>());
    return copies;
}

// Makes a level that belongs to the clip by identifier and child index but is not in the timeline
// yet; the caller has to add it. Start and end are in the clip's own time.
std::shared_ptr<KLVolumeLevelObject> KLTimelineObjectContainer::levelOf(const KLAudioTrack &clip, double start, double end,
                                                                        float volume)
{
    auto level = std::make_shared<KLVolumeLevelObject>();
    level->setTimeManager(clip.timeManager());
    level->setParentTimelineObjectId(clip.timelineObjectId());
    level->setVolume(volume);
    level->setChildIndex(clip.childIndex());
    level->setStart(start);
    level->setEnd(end);
    return level;
}

// --- Background music ----------------------------------------------------------------------------

std::shared_ptr<KLBackGroundAudioTrack> KLTimelineObjectContainer::backgroundMusic() const
{
    // The first music track counts as the background music. Null means that there is no movie or
    // no music.
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const QList<std::shared_ptr<KLBackGroundAudioTrack>> music = manager ? manager->queries().bgAudioTracks()
                                                                         : QList<std::shared_ptr<KLBackGroundAudioTrack>>();
    return music.isEmpty() ? nullptr : music.first();
}

void KLTimelineObjectContainer::removeBackgroundMusic()
{
    if (const std::shared_ptr<KLBackGroundAudioTrack> music = backgroundMusic())
        removeTimelineObject(music);
}

// The music file's asset: registered, or registered now as a file outside the document.
std::shared_ptr<KLAsset> KLTimelineObjectContainer::musicAsset(const QString &path) const
{
    const std::shared_ptr<KLMovieInterface> owner = movie();
    if (!owner)
        return nullptr;
    // An asset already registered under the path is used again as it is, so importing the same
    // file twice does not register it twice.
    KLAssetsManager &assets = owner->assetManager();
    if (std::shared_ptr<KLAsset> registered = assets.assetWithPath(path))
        return registered;
    std::shared_ptr<KLAsset> asset = assets.addAssetWithPath(path, KLAsset::kAudioAsset);
    // The path is stored as given and marked as not relative, because the file stays where it is.
    asset->setIsRelativePath(false);
    asset->setRelativePath(path);
    return asset;
}

// Returns false, with the current music untouched, when the file yields no audio track. Otherwise
// the music already there takes over the new file and settings, or a new track is made; there is
// no second music track beside the first.
bool KLTimelineObjectContainer::importBackgroundMusicWithPath(const QString &path, double volume, int fadeInDuration,
                                                              int fadeOutDuration, bool loop)
{
    const std::shared_ptr<KLAsset> asset = musicAsset(path);
    const std::shared_ptr<platform::MediaAsset> media = asset ? asset->avAsset() : nullptr;
    const QList<platform::MediaTrack> sound = media ? media->tracksWithKind(platform::MediaKind::Audio)
                                                    : QList<platform::MediaTrack>();
    if (sound.isEmpty()) {
        qCWarning(lcMovieModel) << "No background music is made of" << path << ": it holds no sound that can be read";
        return false;
    }
    // The existing object is kept and just given new contents, so undo actions that hold it still
    // reach the track that plays.
    if (const std::shared_ptr<KLBackGroundAudioTrack> music = backgroundMusic()) {
        replaceCurrentBackgroundTrack(music, path, volume, fadeInDuration, fadeOutDuration, loop);
        return true;
    }
    // The new track is made from the first audio track of the file; further ones are not used.
    auto music = std::make_shared<KLBackGroundAudioTrack>(asset, sound.first());
    music->setTimelineObjectId(KLMovieTimeManager::newIdentifier());
    music->setAssetPath(path);
    // The type must be set before the track is added, as shiftTracksAbove() reads it to leave the
    // other tracks where they are.
    music->setType(kKLBackgroundMusicObjectType);
    music->setTrackTitle(KLBackGroundAudioTrack::kTrackTitle);
    music->setVolume(volume);
    music->setFadeInDuration(fadeInDuration);
    music->setFadeOutDuration(fadeOutDuration);
    music->setLoop(loop);
    addTimelineObject(music);
    return true;
}

void KLTimelineObjectContainer::replaceCurrentBackgroundTrack(const std::shared_ptr<KLBackGroundAudioTrack> &music,
                                                              const QString &path, double volume, double fadeInDuration,
                                                              double fadeOutDuration, bool loop)
{
    if (!music)
        return;
    UndoGroup group(undoManager());
    // The captures read the old path, volume, fades and loop before anything below overwrites
    // them; inside the lambda these names hide the parameters. Undo calls this method with them,
    // and that call records the present values for redo.
    registerUndo([music, path = music->assetPath(), volume = music->volume(), fadeIn = music->fadeInDuration(),
                  fadeOut = music->fadeOutDuration(), loop = music->loop()](KLTimelineObjectContainer &container) {
        container.replaceCurrentBackgroundTrack(music, path, volume, fadeIn, fadeOut, loop);
    });
    if (const std::shared_ptr<KLAsset> asset = musicAsset(path))
        music->replaceAsset(asset->avAsset());
    music->setAssetPath(path);
    music->setVolume(volume);
    music->setFadeInDuration(fadeInDuration);
    music->setFadeOutDuration(fadeOutDuration);
    music->setLoop(loop);
}

void KLTimelineObjectContainer::changeLoopState(bool loop, qint64 trackId)
{
    const std::shared_ptr<KLBackGroundAudioTrack> music = backgroundMusic();
    // Only the track id -1 is accepted for the background music; any other id leaves it unchanged.
    // Undo passes -1 for the same reason.
    if (trackId != -1 || !music)
        return;
    UndoGroup group(undoManager());
    registerUndo([old = music->loop()](KLTimelineObjectContainer &container) { container.changeLoopState(old, -1); });
    music->setLoop(loop);
}

void KLTimelineObjectContainer::changeBackgroundMusicTrackVolume(double volume, qint64 trackId,
                                                                 const std::optional<KLTimeRange> &range)
{
    const std::shared_ptr<KLBackGroundAudioTrack> music = backgroundMusic();
    if (!music)
        return;
    UndoGroup group(undoManager());
    // The old volume is read into the capture before it is set below, and undo comes back through
    // this method, so redo is registered on the way.
    registerUndo([old = music->volume(), trackId, range](KLTimelineObjectContainer &container) {
        container.changeBackgroundMusicTrackVolume(old, trackId, range);
    });
    music->setVolume(volume);
}

void KLTimelineObjectContainer::changeFadeInForBackgroundMusicTrack(int seconds)
{
    // Whole seconds come in from the caller, but the change is made in double, since the duration
    // undo has to restore need not be whole.
    changeBackgroundMusicFade(double(seconds), true);
}

void KLTimelineObjectContainer::changeFadeOutForBackgroundMusicTrack(int seconds)
{
    changeBackgroundMusicFade(double(seconds), false);
}

// Undo gives back the duration that was there, to the fraction of a second.
void KLTimelineObjectContainer::changeBackgroundMusicFade(double seconds, bool fadeIn)
{
    const std::shared_ptr<KLBackGroundAudioTrack> music = backgroundMusic();
    if (!music)
        return;
    UndoGroup group(undoManager());
    const double old = fadeIn ? music->fadeInDuration() : music->fadeOutDuration();
    // Undo returns here and not to the methods taking an int: a fade of 1.5 seconds changed to 3
    // comes back as 1.5, where an int would make it 1.
    registerUndo([old, fadeIn](KLTimelineObjectContainer &container) { container.changeBackgroundMusicFade(old, fadeIn); });
    if (fadeIn)
        music->setFadeInDuration(seconds);
    else
        music->setFadeOutDuration(seconds);
}

// --- Sound of audio clips ------------------------------------------------------------------------------

void KLTimelineObjectContainer::changeVolume(double volume, qint64 trackId, const KLAudioTrackList &clips,
                                             const std::optional<KLTimeRange> &range)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return;
    // Clips of other tracks and null entries are dropped here, so the code below can use each clip
    // unchecked.
    KLAudioTrackList matching;
    std::copy_if(clips.cbegin(), clips.cend(), std::back_inserter(matching),
                 [trackId](const std::shared_ptr<KLAudioTrack> &clip) { return clip && clip->childIndex() == trackId; });
    if (range) {
        for (const std::shared_ptr<KLAudioTrack> &clip : matching)
            changeVolumeInRange(volume, clip, *range);
        return;
    }
    // One group holds all matching clips, so a single undo takes the volume back on the whole
    // track.
    UndoGroup group(undoManager());
    for (const std::shared_ptr<KLAudioTrack> &clip : matching) {
        registerUndo([levels = levelCopies(clip->volumeLevels()), old = clip->volume(), clip](KLTimelineObjectContainer &container) {
            container.setVolumeLevelObjectsTrackVolume(levels, old, clip);
        });
        manager->edits().changeVolume(float(volume), clip);
    }
}

// The range, the levels and the new pieces, all in the clip's own time (the
// time the sound mix reads levels in): levels inside the range go, a level
// over the whole range leaves a piece on each side, levels reaching into it
// end or start at its edge, and the range gets a level of the volume.
void KLTimelineObjectContainer::changeVolumeInRange(double volume, const std::shared_ptr<KLAudioTrack> &clip,
                                                    const KLTimeRange &range)
{
    // A level of 0 to 10 at volume 0.5 with a range of 4 to 6 set to 0.8 becomes three: 0 to 4 at
    // 0.5, 4 to 6 at 0.8 and 6 to 10 at 0.5. The clip must not be null.
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    UndoGroup group(undoManager());
    // The levels are copied before the loop below shortens some of them in place.
    registerUndo([levels = levelCopies(clip->volumeLevels()), old = clip->volume(), clip](KLTimelineObjectContainer &container) {
        container.setVolumeLevelObjectsTrackVolume(levels, old, clip);
    });
    const double from = clip->ownTimeOfTimelineTime(range.start());
    // A range may run on past the clip, so its end is held to the clip's duration: an end that
    // falls at 12 in a 10 second clip becomes 10.
    const double to = std::min(clip->ownTimeOfTimelineTime(range.end()), clip->duration());
    KLTimelineObjectList removed;
    KLTimelineObjectList added;
    for (const std::shared_ptr<KLVolumeLevelObject> &level : clip->volumeLevels()) {
        const double start = level->start();
        const double end = level->end();
        const bool startsInside = from <= start && start <= to;
        const bool endsInside = from <= end && end <= to;
        // This test has to come first. A level that matches the range exactly also passes the next
        // test, which would leave two pieces of no length in its place.
        if (startsInside && endsInside) {
            removed.append(level);
        } else if (start <= from && end >= to) {
            // The level is replaced by two new ones with its own volume, since one object cannot
            // hold both sides.
            removed.append(level);
            added.append(levelOf(*clip, start, from, level->volume()));
            added.append(levelOf(*clip, to, end, level->volume()));
        } else if (endsInside) {
            // With a range of 4 to 6, a level of 3 to 5 now ends at 4.
            level->setEnd(from);
        } else if (startsInside) {
            // With the same range, a level of 5 to 8 now starts at 6 and still ends at 8.
            level->setStartTime(to, end);
        }
    }
    added.append(levelOf(*clip, from, to, float(volume)));
    // Removed and new levels are gathered first and exchanged in one call after the loop, so the
    // clip's levels are not replaced while they are being walked through.
    manager->replaceTimelineObjects(removed, added);
}

// Puts back a clip's volume together with its complete list of levels. Undo of changeVolume(), of
// changeVolumeInRange() and of removing a single level all end here.
void KLTimelineObjectContainer::setVolumeLevelObjectsTrackVolume(const KLVolumeLevelList &levels, double volume,
                                                                 const std::shared_ptr<KLAudioTrack> &clip)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || !clip)
        return;
    // Recorded before the volume and levels are replaced, so undoing a change and redoing it both
    // run through this method.
    registerUndo([current = levelCopies(clip->volumeLevels()), old = clip->volume(), clip](KLTimelineObjectContainer &container) {
        container.setVolumeLevelObjectsTrackVolume(current, old, clip);
    });
    clip->setVolume(volume);
    // All present levels go and the given ones come in, whichever of them are alike; the lists are
    // not compared.
    const KLVolumeLevelList current = clip->volumeLevels();
    manager->replaceTimelineObjects(KLTimelineObjectList(current.cbegin(), current.cend()),
                                    KLTimelineObjectList(levels.cbegin(), levels.cend()));
    manager->edits().announceSoundChange(*clip, true);
}

void KLTimelineObjectContainer::changeFadeIn(int seconds, const KLAudioTrackList &clips)
{
    changeFades(double(seconds), clips, true);
}

void KLTimelineObjectContainer::changeFadeOut(int seconds, const KLAudioTrackList &clips)
{
    changeFades(double(seconds), clips, false);
}

// Serves both fades; fadeIn picks the side. All clips share one undo group, and the list must hold
// no null entry, as each clip is used directly.
void KLTimelineObjectContainer::changeFades(double seconds, const KLAudioTrackList &clips, bool fadeIn)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || clips.isEmpty())
        return;
    UndoGroup group(undoManager());
    for (const std::shared_ptr<KLAudioTrack> &clip : clips) {
        // The levels are recorded along with the old fade, because undo restores the two in one
        // step.
        registerUndo([levels = levelCopies(clip->volumeLevels()), old = fadeOf(*clip, fadeIn), clip, fadeIn](KLTimelineObjectContainer &container) {
            container.setVolumeLevelObjectsAndFade(levels, old, clip, fadeIn);
        });
        if (fadeIn)
            manager->edits().changeFadeInVolume(float(seconds), clip);
        else
            manager->edits().changeFadeOutVolume(float(seconds), clip);
    }
}

void KLTimelineObjectContainer::setVolumeLevelObjectsTrackFadeInDuration(const KLVolumeLevelList &levels, double seconds,
                                                                         const std::shared_ptr<KLAudioTrack> &clip)
{
    setVolumeLevelObjectsAndFade(levels, seconds, clip, true);
}

void KLTimelineObjectContainer::setVolumeLevelObjectsTrackFadeOutDuration(const KLVolumeLevelList &levels, double seconds,
                                                                          const std::shared_ptr<KLAudioTrack> &clip)
{
    setVolumeLevelObjectsAndFade(levels, seconds, clip, false);
}

double KLTimelineObjectContainer::fadeOf(const KLAudioTrack &clip, bool fadeIn)
{
    return fadeIn ? clip.fadeInDuration() : clip.fadeOutDuration();
}

// Puts back one fade and the complete list of levels; the fade on the other side is not touched.
// Undo of changeFades() comes here, and so does its redo, through the action registered below.
void KLTimelineObjectContainer::setVolumeLevelObjectsAndFade(const KLVolumeLevelList &levels, double seconds,
                                                             const std::shared_ptr<KLAudioTrack> &clip, bool fadeIn)
{
    if (!clip)
        return;
    registerUndo([current = levelCopies(clip->volumeLevels()), old = fadeOf(*clip, fadeIn), clip, fadeIn](KLTimelineObjectContainer &container) {
        container.setVolumeLevelObjectsAndFade(current, old, clip, fadeIn);
    });
    if (fadeIn)
        clip->setFadeInDuration(seconds);
    else
        clip->setFadeOutDuration(seconds);
    // The levels are set on the clip directly, so this also works without a time manager; then
    // just the announcement is left out.
    clip->setVolumeLevels(levels);
    if (const std::shared_ptr<KLMovieTimeManager> manager = timeManager())
        manager->edits().announceSoundChange(*clip, false);
}
