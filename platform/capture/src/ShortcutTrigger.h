#pragma once

#include <QString>
#include <optional>

namespace platform {

// A stored key combination (KeyTranslation's key code and modifier mask) in
// the freedesktop shortcut-trigger syntax, which the
// GlobalShortcuts portal takes as a preferred trigger: the modifiers CTRL,
// ALT, SHIFT and LOGO, then the key's keysym name, joined by '+'
// ("CTRL+SHIFT+4", "LOGO+Print"). Nothing for a key code without a keysym.
std::optional<QString> shortcutTrigger(int keyCode, quint32 modifierMask);

} // namespace platform
