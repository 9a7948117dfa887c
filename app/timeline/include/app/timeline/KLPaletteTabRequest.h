#pragma once

#include <QString>

// The timeline asks the video palette for a tab: the name is also the key
// of the tab's decimal string ("0" media, "3" audio); one of the other keys
// asks the page for its command on the background music once it shows.
inline const QString kSwitchToAudioTabAction = QStringLiteral("SwitchToAudioTabAction");
inline const QString kShouldTriggerDeleteAction = QStringLiteral("ShouldTriggerDeleteAction");
inline const QString kShouldTriggerMuteAction = QStringLiteral("ShouldTriggerMuteAction");
inline const QString kShouldTriggerLoopAction = QStringLiteral("ShouldTriggerLoopAction");
