#pragma once

#include "platform/system/KeyTranslation.h"
#include "shared/values/KLValue.h"

#include <QKeySequence>
#include <QString>
#include <QVariantMap>
#include <optional>

class QAction;
class QMenu;

// Menu key equivalents derived from the user's hot-key records
// (KLHotKeyRecord: its shown text, "---" for none, its modifier flags, key
// code and, when it has one, its character); the hot-key dictionary
// "HotKeysValues" maps action names to records (KLHotKeyTable).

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
// Sets the action's shortcut from the action's record; a "---" record leaves it.
void assignKeyEquivalentForMenuItemFromHotKeys(QAction &item, const QString &actionName, const QVariantMap &hotKeys);
// The same with the hot-key dictionary of the user defaults entry "HotKeysValues".
void assignKeyEquivalentForMenuItem(QAction &item, const QString &actionName);

// Status menus. Their items are QActions found among the menu's own actions
// (not its submenus); the tag of an item is QAction::data().toInt(), an item
// without an integer data has no tag, and its title is QAction::text().
// Items a menu lacks are skipped.

// Assigns the key equivalents of the capture status menu: tag 5 "Show
// Kelvano", 6 "Fullscreen Capture", -6 "Timed Fullscreen Capture", -2
// "Selection Capture", 3 "Object Capture", 7 "Menu Capture", the items titled
// "Open current URL in Kelvano" and "Snap active browser URL" (same action
// names), 8 "Fullscreen Recording", 9 "Selection Recording" and 12 "Capture
// Floating Panels". Without update support the update items (tags 103 and
// 104) are hidden; with it their visibility is left as it is.
void applyKeyCodeToStatusMenuFromHotKeys(
    QMenu &menu, const QVariantMap &hotKeys, bool supportsUpdates = KLValue::shouldSupportUpdateFeature());
// The same with the user defaults entry "HotKeysValues"; this menu tags the
// two browser items 20 and 21 instead of naming them by title.
void applyKeyCodeToStatusMenu(QMenu &menu, bool supportsUpdates = KLValue::shouldSupportUpdateFeature());
// Assigns the key equivalents of the recording status menu: tag 6 "Stop video
// Recording", tags 1 and 2 "Pause video Recording".
void applyKeCodeToRecordStatusMenuFromHotKeys(QMenu &menu, const QVariantMap &hotKeys);
