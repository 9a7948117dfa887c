#pragma once

#include <QString>

// The names the video editor's parts exchange.

// Posted (no sender, nothing else) when play is pressed at the movie's end
// and the movie went back to its start: the clip players start again.
inline const QString kPlayFromBeginningNotification = QStringLiteral("PlayFromBeginningNotification");

// A timeline action ran; its number is under kKLTimelineActionID, a crop's
// rectangle ("{{x, y}, {w, h}}") under kKLCropRectKey.
inline const QString kKLTimelineActionExecutionNotification = QStringLiteral("KLTimelineActionExecutionNotification");
inline const QString kKLTimelineActionID = QStringLiteral("KLTimelineActionID");
inline const QString kKLCropRectKey = QStringLiteral("KLCropRectKey");
inline const QString kKLIsEditCropMode = QStringLiteral("KLIsEditCropMode");
inline const QString kKLUpdatedAssetsKey = QStringLiteral("KLUpdatedAssetsKey");
inline constexpr int kKLClipsAddedTimelineAction = 111;
inline constexpr int kKLCutTimelineAction = 115;
inline constexpr int kKLCropTimelineAction = 117;

// The video palette leaves its active tool (its id under "KLToolActionIdKey").
inline const QString kKLToolWillResignNotification = QStringLiteral("KLToolWillResignNotification");
// Assets were added to the movie (the new ones, when any, under kKLUpdatedAssetsKey).
inline const QString kKLMovieAssetsManagerDidUpdatNotification = QStringLiteral("KLMovieAssetsManagerDidUpdatNotification");

// The user default that, when not 0, reverts a movie without asking.
inline const QString kRevertToOriginalVideo = QStringLiteral("RevertToOriginalForVideo");
