#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <QHash>

#include <memory>

class KLAudioTrack;
class KLBackGroundAudioTrack;
class KLMovieAnimation;
class KLMovieAnnotation;
class KLMovieClip;
class KLMovieTimeManager;
class KLMovieTransitionInstruction;
class KLPrimaryTimelineObject;
class KLVolumeLevelObject;

// The edits of the time manager by kind: clips with their bounds
// annotations and the links of their transitions, annotations, audio clips,
// the background music, volume levels, zoom animations, transition
// instructions, sound settings, and start, duration and end. With `notify`
// each posts its add or remove notification; every one ends in the
// coalesced refresh. Undo is the edit container's, except for
// updateStartTime(), which registers its own.
class KLMovieTimeEdits
{
public:
    explicit KLMovieTimeEdits(KLMovieTimeManager &manager) : mManager(manager) {}

    // Gives the clip an identifier when it has none, stores it, makes its
    // bounds annotation (or takes back the one it had when it was removed)
    // and links its transitions to their registered instructions. The first
    // form fits the clip's bounds to the project; the second only when asked
    // and always posts the add notification (the project reader's).
    void addClip(const std::shared_ptr<KLMovieClip> &clip, bool notify = true);
    void addClipUpdatingBounds(const std::shared_ptr<KLMovieClip> &clip, bool updateBounds);
    // The last clip is never removed (false, nothing announced). A removed
    // clip takes its bounds annotation with it and unlinks its transitions.
    bool removeClip(const std::shared_ptr<KLMovieClip> &clip, bool notify = true);

    // Listed once, last.
    void addAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation, bool notify = true);
    // The canvas and the base clip's bounds are never removed (false); the
    // bounds of another clip go with their clip.
    bool removeAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation, bool notify = true);

    void changeVolume(float volume, const std::shared_ptr<KLAudioTrack> &track);
    // The sound of the audio clip changed: its clip's composition is
    // announced (for the volume alone, without the pictures) and refreshed.
    void announceSoundChange(const KLAudioTrack &track, bool volumeOnly);
    void changeFadeInVolume(float seconds, const std::shared_ptr<KLAudioTrack> &track);
    void changeFadeOutVolume(float seconds, const std::shared_ptr<KLAudioTrack> &track);
    // The level's span is in its audio clip's own time (KLAudioTrack).
    void addVolumeLevelObject(const std::shared_ptr<KLVolumeLevelObject> &level, bool notify = true);
    bool removeVolumeLevelObject(const std::shared_ptr<KLVolumeLevelObject> &level, bool notify = true);
    // A zoom animation zooms within the current crop.
    void addAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation, bool notify = true);
    bool removeAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation, bool notify = true);
    void addAudioTrack(const std::shared_ptr<KLAudioTrack> &track, bool notify = true);
    bool removeAudioTrack(const std::shared_ptr<KLAudioTrack> &track, bool notify = true);
    // Observed while it is in the model.
    void addBackgroundMusicObject(const std::shared_ptr<KLBackGroundAudioTrack> &music, bool notify = true);
    bool removeBackgroundMusicObject(const std::shared_ptr<KLBackGroundAudioTrack> &music, bool notify = true);
    // Attaches the two ends to their clips.
    void addTransitionInstructionObject(const std::shared_ptr<KLMovieTransitionInstruction> &instruction, bool notify = true);
    bool removeTransitionInstructionObject(const std::shared_ptr<KLMovieTransitionInstruction> &instruction, bool notify = true);

    // Announces a composition change when the movie's length changes by a millisecond or more.
    void updateDuration(double duration, const std::shared_ptr<KLTimelineObject> &object);
    // The same for both times, registering the undo; nothing when both are
    // the object's to the millisecond.
    void updateStartTime(double start, double end, const std::shared_ptr<KLTimelineObject> &object);

private:
    void storeLast(const std::shared_ptr<KLPrimaryTimelineObject> &object, quint64 type, bool notify);
    void storeClip(const std::shared_ptr<KLMovieClip> &clip, bool notify, bool updateBounds);
    void linkTransitions(const KLMovieClip &clip, bool link);
    void attachTransitionEnds(const KLMovieTransitionInstruction &instruction, bool attach);
    void playingClipsMayHaveChanged();
    void updateAfterAnnotationChange(const KLMovieAnnotation &annotation);
    void announceLengthChange(double before, const std::shared_ptr<KLTimelineObject> &object);

    KLMovieTimeManager &mManager;
    // The bounds annotations of removed clips and their slots in the
    // drawing order, which come back with them.
    struct DetachedBounds
    {
        std::shared_ptr<KLMovieAnnotation> annotation;
        qsizetype slot = -1;
    };
    QHash<const KLMovieClip *, DetachedBounds> mDetachedBounds;
};
