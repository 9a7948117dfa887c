#pragma once

#include "shared/defaults/KLDefaultHotKeys.h"

// What the two hot-key launch triggers (KLHotKeyClient, KLHotkeyConfigHandler)
// share.
namespace KLHotKeyLaunchChecks {

// Set whenever a check has looked at the table.
inline const QString kHotKeyAlteredKey = QStringLiteral("HotKeyAltered");
inline constexpr int kObjectCaptureKeyCode = 23;  // the 5 key
inline constexpr int kFloatingPanelsKeyCode = 26; // the 7 key
inline constexpr quint32 kShiftCommand = KLDefaultHotKeys::kShiftCommand;
inline constexpr quint32 kControlCommand = KLDefaultHotKeys::kControlCommand;

// The launch is the first of a build: after an update (2) or an installation (3).
bool isFirstLaunchOfBuild();

// Marks "HotKeyAltered"; unsets the action's hot key when another action uses
// the combination; stores the table, changed or not.
void unsetIfUsedElsewhere(const QString &action, int keyCode, quint32 modifier);

} // namespace KLHotKeyLaunchChecks
