#include "shared/defaults/KLSystemShortcutConflicts.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLSymbolicHotkeysValidator.h"
#include "shared/defaults/KLUserDefaults.h"

void KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(qint64 row)
{
    std::optional<KLHotKeyTable> table = KLHotKeyTable::stored();
    const std::optional<QString> rowAction = KLHotKeyActions::mapKeys(row);
    bool cleared = false;
    for (const QString &action : table ? table->actions() : QStringList()) {
        if (row != kAllHotKeys && action != rowAction)
            continue;
        KLHotKeyRecord record = table->record(action);
        // Stored hot keys are held by the helper: only the desktop's settings tell a collision.
        if (!KLSymbolicHotkeysValidator::isInDesktopSettings(record.shortCut(), static_cast<int>(record.modifier())))
            continue;
        record.unset();
        table->setRecord(action, record);
        cleared = true;
    }
    if (cleared)
        table->store();
    else
        KLUserDefaults::synchronize();
}
