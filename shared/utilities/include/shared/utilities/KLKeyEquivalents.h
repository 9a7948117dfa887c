#pragma once

#include "platform/system/KeyTranslation.h"

#include <QKeySequence>
#include <QString>
#include <QVariantMap>
#include <optional>

// Key equivalents derived from the user's hot-key records
// (KLHotKeyRecord: its shown text, "---" for none, its modifier flags, key
// code and, when it has one, its character); the hot-key dictionary
// "HotKeysValues" maps action names to records (KLHotKeyTable). Menus take
// them through shared/ui's KLMenuKeyEquivalents.

// The stored modifier flags that take part in key equivalents: those of the
// hot-key records (platform::KeyTranslation) and the function-key flag.
inline constexpr quint32 kShiftKeyMask = platform::KeyTranslation::kShiftKeyMask;
inline constexpr quint32 kControlKeyMask = platform::KeyTranslation::kControlKeyMask;
inline constexpr quint32 kAlternateKeyMask = platform::KeyTranslation::kAlternateKeyMask;
inline constexpr quint32 kCommandKeyMask = platform::KeyTranslation::kCommandKeyMask;
inline constexpr quint32 kFunctionKeyMask = 0x800000;
inline constexpr quint32 kKeyEquivalentModifierMask = platform::KeyTranslation::kHotKeyModifierMask | kFunctionKeyMask;

struct KLKeyEquivalent
{
    QString keyEquivalent;
    quint32 modifierMask = 0;
    // The key as the record's character names it (kept to build the shortcut).
    char16_t character = 0;

    bool operator==(const KLKeyEquivalent &) const = default;
};

// The display string of a special key (return, tab, escape, space, the
// function-key range, home, forward delete); empty for every other character.
std::optional<QString> strForChar(char16_t character);
// The key name of a character (and, for key code 28, "8").
QString stringForCharacter(quint16 keyCode, char16_t character);

// The key equivalent an action's record gives: empty when the action name is
// empty or the action has no record; std::nullopt when the record is "---"
// and the item's current equivalent is to stay.
std::optional<KLKeyEquivalent> keyEquivalentFromHotKeys(const QString &actionName, const QVariantMap &hotKeys);
// The shortcut the key equivalent stands for (command → Ctrl, option → Alt,
// control → Meta, shift → Shift); empty when the key has no Qt key.
QKeySequence shortcutForKeyEquivalent(const KLKeyEquivalent &equivalent);
