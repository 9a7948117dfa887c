#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <QList>
#include <QMap>

#include <memory>

class KLAddonTimelineObject;
class KLAudioTrack;
class KLBackGroundAudioTrack;
class KLDrawableObject;
class KLMovieAnimation;
class KLMovieAnnotation;
class KLMovieClip;
class KLMovieTimeManager;
class KLMovieTransitionInstruction;
class KLPrimaryTimelineObject;
class KLVolumeLevelObject;

using KLClipList = QList<std::shared_ptr<KLMovieClip>>;
using KLMovieAnnotationList = QList<std::shared_ptr<KLMovieAnnotation>>;
using KLAudioTrackList = QList<std::shared_ptr<KLAudioTrack>>;
using KLPrimaryObjectList = QList<std::shared_ptr<KLPrimaryTimelineObject>>;

// The read side of the time manager: its objects by type, track, identifier
// and time, the lists that are not stored (cuts, volume levels, animations),
// the movie's lengths and the effective cut list of a clip. Every answer is
// a new list; none changes the model.
//
// Clip order: by track, lowest first, then by start; clips alike in both
// keep the order they were added in. Times: the play-time tests compare
// exactly, the timeline tests to the millisecond.
class KLMovieTimeQueries
{
public:
    explicit KLMovieTimeQueries(const KLMovieTimeManager &manager) : mManager(manager) {}

    // --- By type ------------------------------------------------------------------------------
    // Type 1 the clips in clip order, 2 the annotations, 8 allCuts, 9
    // allVolumeLevels, 10 animationObjects, any other the stored list; empty
    // for a type with no objects.
    KLTimelineObjectList movieTimelineObjectsOfType(quint64 type) const;
    KLClipList movieClips() const;
    // The clips of the objects' link groups on higher tracks than theirs (a
    // recording's camera clip for its screen clip), not among the objects:
    // they follow those objects' cuts, trims, moves and removal.
    KLPrimaryObjectList linkedFollowers(const KLPrimaryObjectList &objects) const;
    KLMovieAnnotationList annotations() const;
    KLMovieAnnotationList timeEditableAnnotations() const;
    KLAudioTrackList audioTracks() const;
    QList<std::shared_ptr<KLBackGroundAudioTrack>> bgAudioTracks() const;
    QList<std::shared_ptr<KLMovieTransitionInstruction>> transitionInstructions() const;
    // The clips' animations, in clip order.
    QList<std::shared_ptr<KLMovieAnimation>> animationObjects() const;
    QList<std::shared_ptr<KLMovieAnimation>> sortedAnimationObjectsForClip(const KLMovieClip &clip) const;
    // A copy of every cut of the clips and time-editable annotations.
    QList<std::shared_ptr<KLAddonTimelineObject>> allCuts() const;
    // A copy of every volume level of the audio clips.
    QList<std::shared_ptr<KLVolumeLevelObject>> allVolumeLevels() const;
    // Every stored object, type by type (lowest code first).
    KLTimelineObjectList getAllAnnotations() const;
    // The clips, then the time-editable annotations.
    KLPrimaryObjectList primaryTimelineObjects() const;
    // Of one track: its clips in clip order, then its time-editable annotations.
    KLPrimaryObjectList primaryTimelineObjectsForTrack(qint64 track) const;
    // The audio clips keyed to the clip.
    KLAudioTrackList audioTracksOfClip(const KLMovieClip &clip) const;
    KLClipList clipsWithAssetPath(const QString &path) const;
    // The annotations of the copyright tool ("826").
    KLMovieAnnotationList copyrightAnnotationObjects() const;

    // --- Lookups ------------------------------------------------------------------------------
    // Among the clips, then the time-editable annotations, then the audio clips.
    std::shared_ptr<KLPrimaryTimelineObject> timelineObjectWithIdentifier(const QString &identifier) const;
    // The last instruction carrying the identifier.
    std::shared_ptr<KLMovieTransitionInstruction> timelineInstructionWithInstructionIdentifier(const QString &identifier) const;
    std::shared_ptr<KLMovieAnnotation> clipBoundAnnotationFor(const KLMovieClip &clip) const;
    // The annotation that carries that very drawable.
    std::shared_ptr<KLMovieAnnotation> movieAnnotationForAnnotation(const KLDrawableObject *drawable) const;
    // The first other clip on the camera layer (1) whose movie lies in the
    // same folder as the clip's.
    std::shared_ptr<KLMovieClip> getCameraClipForClip(const KLMovieClip &clip) const;

    // --- By track -------------------------------------------------------------------------------
    KLClipList clipsForTrack(qint64 track) const;
    // The clip of the track ending last; of two ending together the later in clip order.
    std::shared_ptr<KLMovieClip> lastMovieClipForTrack(qint64 track) const;
    QMap<qint64, KLMovieAnnotationList> annotationsPerTrack() const;

    // --- By time ----------------------------------------------------------------------------------
    // The first clip playing at the play time (the lowest track wins).
    std::shared_ptr<KLMovieClip> clipAtTime(double time) const;
    std::shared_ptr<KLMovieClip> clipAtTime(double time, qint64 track) const;
    KLClipList clipsAtPlayTime(double time) const;
    KLClipList clipsAtPlayTime(double time, qint64 track) const;
    KLClipList clipsAtPlayTimeWithTransition(double time) const;
    KLMovieAnnotationList annotationsAtTime(double time) const;
    KLMovieAnnotationList annotationsAtTime(double time, qint64 track) const;
    KLMovieAnnotationList drawableAnotationsAtTime(double time) const;
    KLMovieAnnotationList annotationsAtRealTime(double time) const;
    // The clips and time-editable annotations of the track that no key
    // times, and that overlap the span; the same among the audio clips,
    // keyed ones too.
    KLPrimaryObjectList primaryTimelineObjectsCoveringTimelineObject(const KLTimelineObject &range, qint64 track) const;
    KLAudioTrackList audioTrackTimelineObjectsCoveringTimelineObject(const KLTimelineObject &range, qint64 track) const;

    // --- Lengths and cuts ---------------------------------------------------------------------------
    // The latest real end among the clips and time-editable annotations that
    // play at least a millisecond; 0 without any.
    double playerDuration() const;
    double movieDuration() const { return playerDuration(); }
    // The latest end of a clip on the timeline; 0 without clips.
    double originalDuration() const;
    // What composition takes out of the clip's media, in relative time: the
    // part before the effective trim, the clip's cuts within it and the part
    // after it, all narrowed by the timeline trim. The parts before and after
    // stay within the media (a clip outside the kept span is cut whole).
    QList<std::shared_ptr<KLAddonTimelineObject>> effectiveCutObjects(const KLMovieClip &clip) const;

private:
    static std::shared_ptr<KLPrimaryTimelineObject> firstWithIdentifier(const KLTimelineObjectList &clips,
                                                                        const KLTimelineObjectList &annotations,
                                                                        const KLTimelineObjectList &sound,
                                                                        const QString &identifier);

    const KLMovieTimeManager &mManager;
};
