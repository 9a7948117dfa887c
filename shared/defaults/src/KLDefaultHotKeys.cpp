/*
 * Builds default hot-key records from a fixed list and converts the earlier storage, one map of
 * shown texts and one of key codes, both keyed by action, into a table of such records. A
 * migration starts from the full default table and then replaces or unsets single records. The
 * earlier storage has to be completed first, because an action without a stored key code migrates
 * as unset.
 */
#include "shared/defaults/KLDefaultHotKeys.h"

#include "shared/defaults/KLDefaultsStrings.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLKeyNames.h"

#include <algorithm>
#include <vector>

namespace {

using platform::KeyTranslation;
using Actions = KLHotKeyActions;

constexpr quint32 kShiftCommand = KLDefaultHotKeys::kShiftCommand;
constexpr quint32 kControlCommand = KLDefaultHotKeys::kControlCommand;
constexpr quint32 kControlShift = KLDefaultHotKeys::kControlShift;
constexpr quint32 kOptionCommand = KLDefaultHotKeys::kOptionCommand;

struct HotKey
{
    QString action;
    int keyCode;
    quint32 modifier;
    // The string-table key of the key's text, or the text itself.
    QString keyText;
    bool localizedText = true;

    // Looks the key text up at each call, so the lists hold string-table keys, not translations.
    // The literal "7" with control and command gives "Super+Ctrl+7".
    QString shortcutString() const
    {
        return stringForModifiers(modifier) + (localizedText ? localizedDefaultsString(keyText) : keyText);
    }
};

const std::vector<HotKey> &defaults()
{
    // Key codes 13, 20 and 21 each occur twice, but no pair of key code and modifiers does; a new
    // entry must keep it so, or two default hot keys collide.
    static const std::vector<HotKey> hotKeys = {
        { Actions::kShowKelvano, 18, kShiftCommand, QStringLiteral("Default_Invoke_App_HK") },
        { Actions::kFullscreenCapture, 20, kShiftCommand, QStringLiteral("Default_Full_Screen_HK") },
        { Actions::kTimedFullscreenCapture, 17, kControlCommand, QStringLiteral("Default_Timed_Full_Screen_HK") },
        { Actions::kSelectionCapture, 21, kShiftCommand, QStringLiteral("Default_Selection_HK") },
        { Actions::kObjectCapture, 23, kControlCommand, QStringLiteral("Default_Object_HK") },
        { Actions::kMenuCapture, 46, kShiftCommand, QStringLiteral("Default_Menu_HK") },
        { Actions::kFullscreenRecording, 20, kOptionCommand, QStringLiteral("Default_Full_Screen_HK") },
        { Actions::kSelectionRecording, 21, kOptionCommand, QStringLiteral("Default_Selection_HK") },
        { Actions::kSnapActiveBrowserURL, 13, kControlShift, QStringLiteral("Default_Safari_URL_HK") },
        { Actions::kOpenCurrentURL, 13, kControlCommand, QStringLiteral("Default_Safari_URL_HK") },
        { Actions::kStopVideoRecording, 53, kShiftCommand, QStringLiteral("Default_Stop_VideoRecording_HK") },
        { Actions::kPauseVideoRecording, 35, kShiftCommand, QStringLiteral("Default_Pause_VideoRecording_HK") },
        { Actions::kCaptureFloatingPanels, 26, kControlCommand, QStringLiteral("7"), false },
    };
    return hotKeys;
}

// The defaults of the versions that kept the earlier storage.
const std::vector<HotKey> &earlierDefaults()
{
    // Object Capture and the floating panels differ from the current defaults in their modifiers,
    // kShiftCommand here and kControlCommand there. Being listed here is also what makes
    // isMigrated() true for an action.
    static const std::vector<HotKey> hotKeys = {
        { Actions::kFullscreenCapture, 20, kShiftCommand, QStringLiteral("Default_Full_Screen_HK") },
        { Actions::kSelectionCapture, 21, kShiftCommand, QStringLiteral("Default_Selection_HK") },
        { Actions::kObjectCapture, 23, kShiftCommand, QStringLiteral("Default_Object_HK") },
        { Actions::kMenuCapture, 46, kShiftCommand, QStringLiteral("Default_Menu_HK") },
        { Actions::kCaptureFloatingPanels, 26, kShiftCommand, QStringLiteral("7"), false },
        { Actions::kTimedFullscreenCapture, 17, kControlCommand, QStringLiteral("Default_Timed_Full_Screen_HK") },
    };
    return hotKeys;
}

// Hot keys that earlier versions did not have: unset when their default text
// was taken there.
const QStringList &newerActions()
{
    static const QStringList actions
        = { Actions::kSnapActiveBrowserURL, Actions::kStopVideoRecording, Actions::kPauseVideoRecording };
    return actions;
}

// The pointer stays valid because the list is static and constant; null means the action has no
// default.
const HotKey *defaultOf(const QString &action)
{
    for (const HotKey &hotKey : defaults()) {
        if (hotKey.action == action)
            return &hotKey;
    }
    return nullptr;
}

// Takes the key code and key name from the earlier storage but the modifiers from hotKey, a
// current default. A stored "⇧⌘5" with code 23 for Object Capture thus becomes "Super+Ctrl+5",
// code 23, kControlCommand.
KLHotKeyRecord migratedRecord(
    const HotKey &hotKey, const QVariantMap &shortcutKeyValues, const QVariantMap &virtualCodeValues)
{
    KLHotKeyRecord record = KLDefaultHotKeys::defaultRecord(hotKey.action);
    bool isNumber = false;
    const int keyCode = virtualCodeValues.value(hotKey.action).toInt(&isNumber);
    // A missing or non-numeric code converts to 0, which is within the key code range, so the flag
    // must be tested and not the number alone.
    if (!isNumber || keyCode == KLHotKeyRecord::kUnsetKeyCode) {
        record.unset();
        return record;
    }
    const QString key = keyPartOfShortcutString(shortcutKeyValues.value(hotKey.action).toString());
    record.setCombination(stringForModifiers(hotKey.modifier) + key, keyCode, hotKey.modifier);
    return record;
}

bool isMigrated(const QString &action)
{
    return std::any_of(earlierDefaults().cbegin(), earlierDefaults().cend(),
                       [&action](const HotKey &hotKey) { return hotKey.action == action; });
}

} // namespace

KLHotKeyRecord KLDefaultHotKeys::defaultRecord(const QString &action)
{
    const HotKey *hotKey = defaultOf(action);
    // The empty record for an unknown action reads key code 0, not -1, so its isUnset() is false.
    if (!hotKey)
        return {};
    KLHotKeyRecord record
        = KLHotKeyRecord::withCombination(hotKey->shortcutString(), hotKey->keyCode, hotKey->modifier);
    if (action == Actions::kStopVideoRecording)
        record.setShortcutCharacter(QString());
    return record;
}

QString KLDefaultHotKeys::defaultShortcutString(const QString &action)
{
    const HotKey *hotKey = defaultOf(action);
    return hotKey ? hotKey->shortcutString() : QString();
}

KLHotKeyTable KLDefaultHotKeys::defaultTable()
{
    KLHotKeyTable table;
    for (const HotKey &hotKey : defaults())
        table.setRecord(hotKey.action, defaultRecord(hotKey.action));
    return table;
}

KLHotKeyTable KLDefaultHotKeys::migratedTable(
    const QVariantMap &shortcutKeyValues, const QVariantMap &virtualCodeValues)
{
    // Actions that are neither migrated nor newer, such as the two recording hot keys, keep these
    // defaults.
    KLHotKeyTable table = defaultTable();
    // Earlier versions wrote their texts with modifier glyphs.
    QStringList shownTexts;
    // Default texts are written in modifier names, so a stored "⇧⌘3" has to become "Shift+Ctrl+3"
    // before the two can match.
    for (const QVariant &text : shortcutKeyValues)
        shownTexts.append(shortcutStringInKeyNames(text.toString()));
    for (const HotKey &hotKey : defaults()) {
        if (isMigrated(hotKey.action)) {
            // A newer action whose default text was already shown in the earlier storage is unset
            // instead, so it does not claim a combination in use there.
            table.setRecord(hotKey.action, migratedRecord(hotKey, shortcutKeyValues, virtualCodeValues));
        } else if (newerActions().contains(hotKey.action) && shownTexts.contains(hotKey.shortcutString())) {
            KLHotKeyRecord record = table.record(hotKey.action);
            record.unset();
            // record() returns a copy, so the change reaches the table only through setRecord().
            table.setRecord(hotKey.action, record);
        }
    }
    return table;
}

void KLDefaultHotKeys::completeEarlierStorage(QVariantMap &shortcutKeyValues, QVariantMap &virtualCodeValues)
{
    for (const HotKey &hotKey : earlierDefaults()) {
        // The shown text alone decides: an action that has a text but no key code is left as it is
        // and later migrates as unset.
        if (shortcutKeyValues.contains(hotKey.action))
            continue;
        // Text and code are added together, since migratedRecord() needs both. A missing Object
        // Capture enters with kShiftCommand and code 23, and the migration then gives it
        // kControlCommand.
        shortcutKeyValues.insert(hotKey.action, hotKey.shortcutString());
        virtualCodeValues.insert(hotKey.action, qint64(hotKey.keyCode));
    }
}
