#pragma once

#include "platform/foundation/Error.h"

#include <QString>

namespace platform {

inline const QString kSystemShortcutErrorDomain = QStringLiteral("pixmosa.platform.SystemShortcuts");

enum SystemShortcutErrorCode : qint64 {
    kSystemShortcutSourceAbsent = 1,     // the desktop keeps no such source here
    kSystemShortcutSourceUnreadable = 2, // the source exists but cannot be read
};

// A place where the desktop keeps keyboard shortcuts of its own (its key
// bindings, its global shortcuts, the keys other programs hold). Combinations
// are in the stored form of hot keys (see KeyTranslation): a key code and a
// mask of the four modifier bits.
class SystemShortcutSource
{
public:
    virtual ~SystemShortcutSource() = default;

    // Names the source in log lines.
    virtual QString name() const = 0;

    // Whether the desktop uses the combination; an error, whose description is
    // the reason, when the source cannot be read now.
    virtual Result<bool> usesCombination(int keyCode, quint32 modifierMask) const = 0;
    // Whether the source is the desktop's settings (true) or the keys held
    // live, which include the program's own hot keys (false).
    virtual bool isDesktopSetting() const { return true; }
};

} // namespace platform
