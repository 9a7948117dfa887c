#pragma once

#include "platform/system/DesktopShortcutList.h"

namespace platform {

// KDE's global shortcuts, read from its file "kglobalshortcutsrc" in the
// user's configuration folder (the file KDE's shortcut service keeps): each
// entry "action=active shortcuts,default shortcuts,description" of a
// component's group gives its active shortcuts (tab-separated, "none" for
// none) in Qt's portable key text ("Meta+Ctrl+D"). Ctrl maps to command and
// Meta to control, as KeyTranslation maps Qt's modifiers; key sequences of
// more than one key, and keys and modifiers that hot keys cannot hold, give
// no shortcut. A missing file is kSystemShortcutSourceAbsent.
class KdeShortcutSource : public DesktopShortcutList
{
public:
    // The file of the running user's session.
    KdeShortcutSource();
    explicit KdeShortcutSource(QString filePath);

    QString filePath() const { return mFilePath; }

    QString name() const override;
    Result<QList<DesktopShortcut>> readShortcuts() const override;

private:
    QString mFilePath;
};

} // namespace platform
