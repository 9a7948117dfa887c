#pragma once

#include "shared/defaults/KLHotKeyTable.h"

#include "platform/system/KeyTranslation.h"

// The default hot keys and the migration from the storage of earlier
// versions, which kept only a shown text ("shortcutKeyValues") and a key code
// ("virtualCodeValues") for six of the actions.
class KLDefaultHotKeys
{
public:
    inline static const QString kShortcutKeyValuesKey = QStringLiteral("shortcutKeyValues");
    inline static const QString kVirtualCodeValuesKey = QStringLiteral("virtualCodeValues");

    // The modifier combinations of the defaults.
    static constexpr quint32 kShiftCommand
        = platform::KeyTranslation::kShiftKeyMask | platform::KeyTranslation::kCommandKeyMask;
    static constexpr quint32 kControlCommand
        = platform::KeyTranslation::kControlKeyMask | platform::KeyTranslation::kCommandKeyMask;
    static constexpr quint32 kControlShift
        = platform::KeyTranslation::kControlKeyMask | platform::KeyTranslation::kShiftKeyMask;
    static constexpr quint32 kOptionCommand
        = platform::KeyTranslation::kAlternateKeyMask | platform::KeyTranslation::kCommandKeyMask;

    // The default of an action of KLHotKeyActions, registered and switched on;
    // an empty record for another name.
    static KLHotKeyRecord defaultRecord(const QString &action);
    // Its shown text: the modifier glyphs and the key's localized text.
    static QString defaultShortcutString(const QString &action);
    // The 13 defaults.
    static KLHotKeyTable defaultTable();

    // The defaults with the earlier storage carried in. A migrated hot key
    // keeps its key code with the action's default modifiers and shows them;
    // a key code of -1, or none at all, gives an unset hot key. The browser,
    // stop and pause hot keys, which earlier versions did not have, are unset
    // when their default text is already in use there.
    static KLHotKeyTable migratedTable(const QVariantMap &shortcutKeyValues, const QVariantMap &virtualCodeValues);

    // Adds the earlier versions' defaults (text and key code) for the actions
    // whose text the earlier storage lacks.
    static void completeEarlierStorage(QVariantMap &shortcutKeyValues, QVariantMap &virtualCodeValues);
};
