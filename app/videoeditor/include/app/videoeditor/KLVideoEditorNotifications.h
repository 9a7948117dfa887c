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
inline constexpr int kKLCropTimelineAction = 117;

// The user default that, when not 0, reverts a movie without asking.
inline const QString kRevertToOriginalVideo = QStringLiteral("RevertToOriginalForVideo");
