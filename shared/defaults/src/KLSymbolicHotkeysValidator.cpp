#include "shared/defaults/KLSymbolicHotkeysValidator.h"

#include "platform/system/SystemShortcuts.h"

#include <array>

namespace {

// Key codes 0 to 126; " " where no key sits.
constexpr std::array<const char *, 127> kKeyNames = {
    "A", "S", "D", "F", "H", "G", "Z", "X", "C", "V", " ", "B", "Q", "W", "E", "R", "Y", "T", // 0-17
    "1", "2", "3", "4", "6", "5", "=", "9", "7", "-", "8", "0",                               // 18-29
    "]", "O", "U", "[", "I", "P",                                                             // 30-35
    "Return", "L", "J", "'", "K", ";", "\\", ",", "/", "N", "M", ".",                         // 36-47
    "Tab", "Space", "`", "Delete", "Enter", "Esc",                                            // 48-53
    " ", " ", " ", " ", " ", " ", " ", " ", " ", " ",                                         // 54-63
    "F17", ".", " ", "*", " ", "+", " ", "Clear", " ", " ", " ",                              // 64-74
    "/", "Enter", " ", "-", "F18", "F19", "=",                                                // 75-81
    "0", "1", "2", "3", "4", "5", "6", "7",                                                   // 82-89
    "F20", "8", "9", " ", " ", " ",                                                           // 90-95
    "F5", "F6", "F7", "F3", "F8", "F9", " ",                                                  // 96-102
    "F11", " ", "F13", "F16", "F14", " ", "F10", " ", "F12", " ", "F15",                      // 103-113
    "Help", "Home", "PageUp", "Delete", "F4", "End", "F2", "PageDown",                        // 114-121
    "F1", "Left", "Right", "Down", "Up",                                                      // 122-126
};

} // namespace

void KLSymbolicHotkeysValidator::iterateThroughSymbolicHotkeysPilstForKeycode(
    int keyCode, int modifier, bool &isHotkeyPresent)
{
    if (platform::SystemShortcuts::shared().isCombinationTaken(keyCode, static_cast<quint32>(modifier)))
        isHotkeyPresent = true;
}

std::optional<QString> KLSymbolicHotkeysValidator::systemUseOfHotkey(int keyCode, int modifier)
{
    return platform::SystemShortcuts::shared().sourceUsing(keyCode, static_cast<quint32>(modifier));
}

bool KLSymbolicHotkeysValidator::isInDesktopSettings(int keyCode, int modifier)
{
    return platform::SystemShortcuts::shared().sourceUsing(keyCode, static_cast<quint32>(modifier), true).has_value();
}

const char *KLSymbolicHotkeysValidator::keyStringForKeyCode(int keyCode)
{
    if (keyCode < 0 || keyCode >= int(kKeyNames.size()))
        return " ";
    return kKeyNames[keyCode];
}

QString KLSymbolicHotkeysValidator::getShortcutKeyStringForKeycode(int keyCode)
{
    // Every name is ASCII, which Mac OS Roman shares.
    return QString::fromLatin1(keyStringForKeyCode(keyCode));
}
