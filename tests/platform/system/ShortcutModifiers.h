#pragma once

#include "platform/system/KeyTranslation.h"

// The modifier masks the desktops' shortcut texts map to: GNOME writes them
// <Shift>, <Super>, <Alt> and <Control>, KDE Shift, Meta, Alt and Ctrl.
inline constexpr quint32 kShift = platform::KeyTranslation::kShiftKeyMask;
inline constexpr quint32 kControl = platform::KeyTranslation::kControlKeyMask;
inline constexpr quint32 kOption = platform::KeyTranslation::kAlternateKeyMask;
inline constexpr quint32 kCommand = platform::KeyTranslation::kCommandKeyMask;
