#pragma once

#include <QString>

// The timeline actions the video palette, the media views and the timeline
// exchange: their numbers, and the notification that one ran (its number
// under kKLTimelineActionID, a crop's rectangle "{{x, y}, {w, h}}" under
// kKLCropRectKey).
inline const QString kKLTimelineActionExecutionNotification = QStringLiteral("KLTimelineActionExecutionNotification");
inline const QString kKLTimelineActionID = QStringLiteral("KLTimelineActionID");
inline const QString kKLCropRectKey = QStringLiteral("KLCropRectKey");
// The media file of a clip to add, in the info of the actions that add one.
inline const QString kKLVideoClipAddActionAsset = QStringLiteral("KLVideoClipAddActionAsset");

enum KLTimelineAction : int {
    kKLClipsAddedTimelineAction = 111,
    kKLAddClipBeforeTimelineAction = 112,
    kKLAddClipAfterTimelineAction = 113,
    kKLAddClipAtTrackEndTimelineAction = 114,
    kKLCutAppliedTimelineAction = 115,
    kKLTrimAppliedTimelineAction = 116,
    kKLCropTimelineAction = 117,
};

// The palette's tools as the timeline tells them apart (the number under
// kKLToolActionIdKey of "KLToolDidExecuteNotification").
enum KLVideoToolAction : int {
    kKLVideoToolNoneAction = 3006,
    kKLVideoCropToolAction = 3113,
    // The two timeline tools that work in mark mode.
    kKLMarkModeFirstToolAction = 3114,
    kKLMarkModeSecondToolAction = 3115,
    kKLZoomAnimationToolAction = 3116,
    kKLTransitionToolAction = 3117,
};
