#pragma once

#include <QString>
#include <optional>

// The text of a hot key, as it is shown, stored in the hot-key record
// ("ShortcutString") and compared to find hot keys that collide: the Linux
// names of its modifiers, each followed by "+", then the name of its key,
// e.g. Shift+Ctrl+3. The stored modifier bits name the keys of a PC keyboard
// as platform::KeyTranslation maps them: command is Ctrl, option Alt, control
// Super. Earlier versions wrote the modifiers as glyphs (⌃ control, ⌥ option,
// ⇧ shift, ⌘ command, e.g. ⇧⌘3); such texts are read, never written.
//
// Key codes are the stored virtual key codes (platform::KeyTranslation);
// characters are one UTF-16 unit, the first character the key types with
// modifiers other than shift ignored, special keys as the characters of
// KeyTranslation::characterForQtKey(). Modifier flags are the stored bits;
// other bits (caps lock, numeric pad, function) add nothing.

// "Super+", "Alt+", "Shift+", "Ctrl+" in that order; empty for none.
QString stringForModifiers(quint32 modifierFlags);
// The same names in the order Super, Shift, Alt, Ctrl, the order of the
// shortcut editor's and shortcut table's own modifier texts.
QString stringRepresentationForModifier(quint32 modifierFlags);

// The key's part of a shown text, after its modifiers (names or glyphs).
QString keyPartOfShortcutString(const QString &shortcutString);
// A shown text with its modifiers in names, whichever form it was written in;
// a text without modifiers (the none text "---") as it is.
QString shortcutStringInKeyNames(const QString &shortcutString);

// The name of the key: the named keys (return ↩, escape "Esc", space
// "Space", arrows, F1 to F35, the editing keys), the digit, minus or grave
// accent of a shifted character typed on those keys of the US layout ("#"
// is "3"), "8" for the digits and signs typed on key code 28 (shift-8 types
// *), and any other character upper-cased as typed ("a" is "A", "?" is "?").
QString stringForCharacterself(quint16 keyCode, char16_t character);
// The name for the keys that are named rather than upper-cased; nothing for
// the others.
std::optional<QString> specialKeyName(quint16 keyCode, char16_t character);

// stringForModifiers of the flags followed by stringForCharacterself.
QString stringForKeyCodeAndModifierFlags(quint16 keyCode, char16_t character, quint32 modifierFlags);

// "F1" to "F19" for the characters of those function keys, the keys that may
// be hot keys without modifiers; nothing for every other character.
std::optional<QString> strForCharself(quint16 ignoredKeyCode, char16_t character);

// A text of the one character.
QString C2S(char16_t character);
