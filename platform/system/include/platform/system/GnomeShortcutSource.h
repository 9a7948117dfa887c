#pragma once

#include "platform/system/DesktopShortcutList.h"

#include <QStringList>

namespace platform {

// GNOME's key bindings, read through GSettings: every string or string-list
// key of the window manager's, the shell's, mutter's and the media keys'
// key-binding schemas, and the user's own keyboard shortcuts (the media keys'
// custom key bindings). Schemas that are not installed are skipped; none of
// them installed is kSystemShortcutSourceAbsent.
//
// Accelerators are GNOME's text form, "<Shift><Super>s": the modifiers
// <Shift>, <Control> (also <Ctrl>, <Primary>), <Alt> (<Mod1>) and <Super>
// (<Mod4>) map to the stored bits as KeyTranslation maps X11's; any other
// modifier, a key that hot keys cannot hold and "disabled" give no shortcut.
class GnomeShortcutSource : public DesktopShortcutList
{
public:
    // The key-binding schemas read.
    static const QStringList &keyBindingSchemas();

    QString name() const override;
    Result<QList<DesktopShortcut>> readShortcuts() const override;
};

} // namespace platform
