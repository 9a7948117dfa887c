#pragma once

#include "shared/timeline/KLTimelineActions.h"

#include <QString>

// The names the video editor's parts exchange.

// Posted (no sender, nothing else) when play is pressed at the movie's end
// and the movie went back to its start: the clip players start again.
inline const QString kPlayFromBeginningNotification = QStringLiteral("PlayFromBeginningNotification");

// The user default that, when not 0, reverts a movie without asking.
inline const QString kRevertToOriginalVideo = QStringLiteral("RevertToOriginalForVideo");
