#pragma once

#include <QtGlobal>
#include <limits>

// Clears the stored hot keys that collide with a system shortcut
// (KLSymbolicHotkeysValidator): the Shortcut Keys pane when the user switches
// one hot key off, the override switch when it is switched off (all of them).
class KLSystemShortcutConflicts
{
public:
    // The row value that stands for every hot key.
    static constexpr qint64 kAllHotKeys = std::numeric_limits<qint64>::max();

    // For each stored hot key (only the one of that row of the Shortcut Keys
    // table, KLHotKeyActions::mapKeys, when given a row) that the system uses:
    // key code -1, modifiers 0 and the none text. A hot key that collides with
    // nothing stays. Stores the table when a hot key was cleared; saves the
    // settings in every case.
    static void setHotkeysPresentInSystemPreferenceToNull(qint64 row);
};
