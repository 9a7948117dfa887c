#pragma once

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieCutsAndTrims.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimeRange.h"

#include <functional>
#include <memory>
#include <optional>

class KLBackGroundAudioTrack;
class KLVolumeLevelObject;
class KLMovieInterface;
class KLMovieTimelineObject;
class KLUndoManager;

// The edit layer through which the timeline and the video palette change a
// movie, so that every change can be undone and redone. Each operation opens
// an undo group (most of them), registers its inverse with this container
// as target (so that undoing it registers the redo), makes the change
// through the movie's time manager, and adds what follows from it: tracks
// shifted and closed, a clip's dependants removed, volume levels split, a
// primary object that a cut covers whole removed.
//
// It keeps no state but its two weak references; when it goes, its undo
// actions go with it. The time manager registers its own undo of track moves
// on the same undo manager, inside the container's groups.
//
// Times are seconds; a range given for the sound is in timeline time and is
// taken into each audio clip's own time (KLAudioTrack) for all of its work.
// Main thread only.
class KLTimelineObjectContainer
{
public:
    KLTimelineObjectContainer() = default;
    ~KLTimelineObjectContainer();
    KLTimelineObjectContainer(const KLTimelineObjectContainer &) = delete;
    KLTimelineObjectContainer &operator=(const KLTimelineObjectContainer &) = delete;

    std::shared_ptr<KLUndoManager> undoManager() const { return mUndoManager.lock(); }
    void setUndoManager(const std::weak_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }
    std::shared_ptr<KLMovieInterface> movie() const { return mMovie.lock(); }
    void setMovie(const std::weak_ptr<KLMovieInterface> &movie) { mMovie = movie; }

    // --- Objects ---------------------------------------------------------------------------------
    // An annotation or audio clip moves the track objects on its track and
    // above one track up.
    void addTimelineObject(const std::shared_ptr<KLTimelineObject> &object);
    void addTimelineObjectWithoutTrackShift(const std::shared_ptr<KLTimelineObject> &object);
    // A clip goes with its audio clips, their levels, its animations and its
    // cuts (never the last clip); the track left empty closes. The clips
    // that follow it (KLMovieTimeQueries::linkedFollowers) go with it.
    void removeTimelineObject(const std::shared_ptr<KLTimelineObject> &object);
    void removeTimelineObjectWithoutTrackShift(const std::shared_ptr<KLTimelineObject> &object);

    // --- Cuts and trims ------------------------------------------------------------------------------
    // The range is cut out of the objects' followers too.
    void addCutObjectWithRange(const KLTimelineObject &range, const KLPrimaryObjectList &objects);
    // A cut that covers what plays of its object removes the object, unless
    // this is an undo.
    void addCutObjects(const KLTimelineObjectList &cuts, bool isUndo);
    // Undo puts back the cuts and the objects they pushed later.
    void removeCutObjects(const KLTimelineObjectList &cuts);
    void addTrimObjectWithRange(const KLTimelineObject &range, const std::shared_ptr<KLPrimaryTimelineObject> &object);
    // The object's followers take a copy of the trim.
    void updateTrim(const std::shared_ptr<KLAddonTimelineObject> &trim, const std::shared_ptr<KLAddonTimelineObject> &from,
                    const std::shared_ptr<KLPrimaryTimelineObject> &object);
    // The kept span of the timeline as one trim per primary object.
    void setTimelineTrim(const std::shared_ptr<KLMovieTimelineObject> &trim);
    void applyTrims(const KLTrimSnapshot &trims, const KLPrimaryObjectList &objects);

    // --- Background music ----------------------------------------------------------------------------
    void removeBackgroundMusic();
    // Fades in whole seconds. A file without sound that can be read is
    // refused (logged): false.
    bool importBackgroundMusicWithPath(const QString &path, double volume, int fadeInDuration, int fadeOutDuration, bool loop);
    void replaceCurrentBackgroundTrack(const std::shared_ptr<KLBackGroundAudioTrack> &music, const QString &path,
                                       double volume, double fadeInDuration, double fadeOutDuration, bool loop);
    // Only for track −1.
    void changeLoopState(bool loop, qint64 trackId);
    void changeBackgroundMusicTrackVolume(double volume, qint64 trackId, const std::optional<KLTimeRange> &range);
    // Undo restores the fade exactly as it was.
    void changeFadeInForBackgroundMusicTrack(int seconds);
    void changeFadeOutForBackgroundMusicTrack(int seconds);

    // --- Sound of audio clips --------------------------------------------------------------------------
    // Of the clips playing the asset's audio track `trackId`: the volume, or
    // over the range a level of that volume (one undo step per clip).
    void changeVolume(double volume, qint64 trackId, const KLAudioTrackList &clips, const std::optional<KLTimeRange> &range);
    void setVolumeLevelObjectsTrackVolume(const KLVolumeLevelList &levels, double volume,
                                          const std::shared_ptr<KLAudioTrack> &clip);
    void changeFadeIn(int seconds, const KLAudioTrackList &clips);
    void changeFadeOut(int seconds, const KLAudioTrackList &clips);
    void setVolumeLevelObjectsTrackFadeInDuration(const KLVolumeLevelList &levels, double seconds,
                                                  const std::shared_ptr<KLAudioTrack> &clip);
    void setVolumeLevelObjectsTrackFadeOutDuration(const KLVolumeLevelList &levels, double seconds,
                                                   const std::shared_ptr<KLAudioTrack> &clip);

private:
    std::shared_ptr<KLMovieTimeManager> timeManager() const;
    void registerUndo(std::function<void(KLTimelineObjectContainer &)> action);
    KLTimelineObjectList addWithoutShift(const std::shared_ptr<KLTimelineObject> &object);
    void shiftTracksAbove(const KLTimelineObject &added);
    std::shared_ptr<KLPrimaryTimelineObject> collapsingCandidate(const KLTimelineObject &removed) const;
    bool goesOnRemoving(const std::shared_ptr<KLTimelineObject> &object);
    KLTimelineObjectList removeDependants(const std::shared_ptr<KLTimelineObject> &object, bool withLevelsAndAnimations);
    // The slots of the objects in the drawing order (−1 for objects that are
    // no annotations), taken before they go.
    QList<qsizetype> drawingSlots(const KLTimelineObjectList &objects) const;
    // Registers the undo that adds the objects back, annotations at their slots.
    void registerReadding(const KLTimelineObjectList &removed, const QList<qsizetype> &slots);
    void removeCovered(const KLTimelineObjectList &cuts);
    std::shared_ptr<KLAsset> musicAsset(const QString &path) const;
    std::shared_ptr<KLBackGroundAudioTrack> backgroundMusic() const;
    void changeBackgroundMusicFade(double seconds, bool fadeIn);
    void changeVolumeInRange(double volume, const std::shared_ptr<KLAudioTrack> &clip, const KLTimeRange &range);
    void changeFades(double seconds, const KLAudioTrackList &clips, bool fadeIn);
    void setVolumeLevelObjectsAndFade(const KLVolumeLevelList &levels, double seconds, const std::shared_ptr<KLAudioTrack> &clip,
                                      bool fadeIn);
    static double fadeOf(const KLAudioTrack &clip, bool fadeIn);
    // Copies of a clip's levels, which no later edit changes.
    static KLVolumeLevelList levelCopies(const KLVolumeLevelList &levels);
    static std::shared_ptr<KLVolumeLevelObject> levelOf(const KLAudioTrack &clip, double start, double end, float volume);

    std::weak_ptr<KLUndoManager> mUndoManager;
    std::weak_ptr<KLMovieInterface> mMovie;
};
