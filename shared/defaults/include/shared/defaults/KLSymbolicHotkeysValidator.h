#pragma once

#include <QString>
#include <optional>

// Whether the system already uses a hot key's combination, asked before a hot
// key is registered and when one fires: the desktop's own shortcuts and the
// keys other programs hold (platform::SystemShortcuts). A shortcut the user
// switched off in the desktop is not in use. A source that cannot be read
// counts as not using it. Also names the stored key codes, the form in which
// system shortcuts keep their keys. No state; any thread.
class KLSymbolicHotkeysValidator
{
public:
    KLSymbolicHotkeysValidator() = delete;

    // Sets isHotkeyPresent when the system uses exactly this key code with
    // exactly these modifiers (the hot key's "ShortCut" and "Modifier"); leaves
    // it as it was otherwise.
    static void iterateThroughSymbolicHotkeysPilstForKeycode(int keyCode, int modifier, bool &isHotkeyPresent);
    // Where the system uses the combination (the desktop's key bindings, a key
    // another program holds), for the user to read; nothing when it is free.
    static std::optional<QString> systemUseOfHotkey(int keyCode, int modifier);
    // Whether the desktop's own settings use the combination; the keys held
    // live are not asked, since the helper holds the stored hot keys itself.
    static bool isInDesktopSettings(int keyCode, int modifier);

    // The key's name on the ANSI keyboard ("A", "Return", "F5", "Left" ...);
    // " " (one blank) for key codes that name no key and those outside 0 to 126.
    static const char *keyStringForKeyCode(int keyCode);
    static QString getShortcutKeyStringForKeycode(int keyCode);
};
