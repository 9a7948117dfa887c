#pragma once

#include "shared/movie/KLMovieTimeQueries.h"

// Whether a project differs from the plain recording, its camera clips
// (the tutorial videos), clearing it back to its base clip, and the fix-ups
// of projects written by older versions.
class KLMovieEditState
{
public:
    explicit KLMovieEditState(KLMovieTimeManager &manager) : mManager(manager) {}

    bool isCropped() const;
    bool isResized() const;
    // Cropped, resized, annotated, zoomed, more than one clip, cut, levelled,
    // trimmed, or an audio clip's sound changed; transitions, the background
    // music and the canvas and bounds objects do not count.
    bool isEdited() const;
    bool hasTutorialVideo() const;
    bool hasTutorialVideo(double time) const;
    KLClipList tutorialVideos() const;
    // Removes everything but the first clip, which loses its cuts, trim and
    // animations.
    void clearAll();
    // For a project of an older version: identifiers, tracks, bounds and
    // audio clips of the clips, their starts one after another, their cuts'
    // parents.
    void supportBackwardCompatibility();
    void setUpClipStart();

private:
    bool hasAnnotationsOrAnimations() const;
    bool hasChangedSound() const;
    void removeWithAttachments(const std::shared_ptr<KLTimelineObject> &object, KLTimelineObjectList &removed);

    KLMovieTimeManager &mManager;
};
