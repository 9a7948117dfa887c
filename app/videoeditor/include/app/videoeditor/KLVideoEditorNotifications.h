#pragma once

#include "shared/movie/KLMovieNotifications.h"
#include "shared/timeline/KLTimelineActions.h"

#include <QString>

// The names the video editor's parts exchange.

// Posted (no sender, nothing else) when play is pressed at the movie's end
// and the movie went back to its start: the clip players start again.
inline const QString kPlayFromBeginningNotification = QStringLiteral("PlayFromBeginningNotification");

// Whether the overlay is in crop mode, in the info of action 117.
inline const QString kKLIsEditCropMode = QStringLiteral("KLIsEditCropMode");

// The video palette leaves its active tool (its id under "KLToolActionIdKey").
inline const QString kKLToolWillResignNotification = QStringLiteral("KLToolWillResignNotification");

// The editor's timeline has loaded over the movie (the editor as sender);
// the palette's pages take it from the palette's delegate.
inline const QString kKLVideoEditorDidLoadTimelineNotification = QStringLiteral("KLVideoEditorDidLoadTimelineNotification");

// The user default that, when not 0, reverts a movie without asking.
inline const QString kRevertToOriginalVideo = QStringLiteral("RevertToOriginalForVideo");
