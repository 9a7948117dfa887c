#pragma once

#include "platform/system/SystemShortcutSource.h"

#include <QList>

namespace platform {

// A key code and modifier mask in the stored form of hot keys.
struct StoredKeyCombination
{
    int keyCode = -1;
    quint32 modifierMask = 0;

    bool operator==(const StoredKeyCombination &) const = default;
};

// One shortcut the desktop defines, named by where it was found
// ("org.gnome.desktop.wm.keybindings/close", "kwin/Expose").
struct DesktopShortcut
{
    QString name;
    StoredKeyCombination combination;

    bool operator==(const DesktopShortcut &) const = default;
};

// A source that reads the desktop's shortcuts as a list, anew for every
// question: a change the user makes is seen by the next one. Shortcuts of keys
// or modifiers that hot keys cannot hold are left out of the list, so they
// never match.
class DesktopShortcutList : public SystemShortcutSource
{
public:
    virtual Result<QList<DesktopShortcut>> readShortcuts() const = 0;

    // Any shortcut of the list with exactly this key code and modifier mask;
    // a disabled shortcut is not in the list.
    Result<bool> usesCombination(int keyCode, quint32 modifierMask) const override;
};

} // namespace platform
