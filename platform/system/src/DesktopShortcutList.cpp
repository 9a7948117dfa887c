#include "platform/system/DesktopShortcutList.h"

#include <algorithm>

namespace platform {

Result<bool> DesktopShortcutList::usesCombination(int keyCode, quint32 modifierMask) const
{
    const Result<QList<DesktopShortcut>> shortcuts = readShortcuts();
    if (!shortcuts)
        return shortcuts.error();
    const StoredKeyCombination wanted { keyCode, modifierMask };
    return std::any_of(shortcuts->cbegin(), shortcuts->cend(),
                       [&wanted](const DesktopShortcut &shortcut) { return shortcut.combination == wanted; });
}

} // namespace platform
