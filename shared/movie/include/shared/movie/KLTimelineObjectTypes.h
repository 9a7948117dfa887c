#pragma once

#include <QtGlobal>

// The type codes of timeline objects: the time manager files its objects by
// them and the project stores them in each element's "type". 5, 6 and 7 are
// not used.
enum KLTimelineObjectType : quint64 {
    kKLMarkedRangeObjectType = 0, // the timeline's mark mode; also every transition end
    kKLClipObjectType = 1,
    kKLAnnotationObjectType = 2,
    kKLTrimObjectType = 3, // of one primary object, the movie-wide trim, effective ranges
    kKLMovieCropObjectType = 4,
    kKLCutObjectType = 8,
    kKLVolumeLevelObjectType = 9,
    kKLZoomAnimationObjectType = 10,
    kKLBackgroundMusicObjectType = 11,
    kKLTransitionObjectType = 12,
    kKLAudioClipObjectType = 13,
};

// The kinds of transition, by the position of their item in the transition
// palette ("CrossDissolve", "SlideUP" … "WipeRight"). Values above
// kKLWipeRightTransition draw no transition.
enum KLTransitionType : quint64 {
    kKLCrossDissolveTransition = 0,
    kKLSlideUpTransition = 1,
    kKLSlideDownTransition = 2,
    kKLSlideLeftTransition = 3,
    kKLSlideRightTransition = 4,
    kKLPushUpTransition = 5,
    kKLPushDownTransition = 6,
    kKLPushLeftTransition = 7,
    kKLPushRightTransition = 8,
    kKLWipeUpTransition = 9,
    kKLWipeDownTransition = 10,
    kKLWipeLeftTransition = 11,
    kKLWipeRightTransition = 12,
};

// How a clip's picture is fitted to the canvas.
enum KLJoinMethod : quint64 {
    kKLJoinCenter = 0,
    kKLJoinFit = 1,
    kKLJoinFill = 2,
    kKLJoinNone = 3,
};
