#pragma once

#include "platform/system/SystemShortcutSource.h"

#include <QByteArray>

namespace platform {

// Asks the X server whether another client holds a key combination: the
// window manager's and the desktop's shortcuts and other programs' global hot
// keys are all key grabs on the root window. The probe grabs the combination
// on a connection of its own and lets it go at once; the server refuses the
// grab (BadAccess) when another client holds it. A grab this program holds
// on another connection counts as another client's, so ask before grabbing.
//
// The combination is taken when any key that types its key's keysym is held
// with exactly its modifiers (KeyTranslation's X11 mask; caps lock and numeric
// lock stay off); a keysym that no key of the keyboard types is not taken. No
// X display is kSystemShortcutSourceAbsent.
class X11KeyGrabProbe : public SystemShortcutSource
{
public:
    // The display named by $DISPLAY when displayName is empty.
    explicit X11KeyGrabProbe(QByteArray displayName = {});

    QString name() const override;
    Result<bool> usesCombination(int keyCode, quint32 modifierMask) const override;
    bool isDesktopSetting() const override { return false; }

private:
    QByteArray mDisplayName;
};

} // namespace platform
