#pragma once

#include "platform/system/SystemShortcutSource.h"

#include <QHash>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// Whether the desktop already uses a hot-key combination, asked of every
// source in turn: GNOME's key bindings, KDE's global shortcuts and, most
// reliably, an X11 key grab. A source that cannot be read tells nothing (the
// combination is not known to be taken there); its reason is logged when it
// first appears and again whenever it changes. Safe to use from any thread.
class SystemShortcuts
{
public:
    using Sources = std::vector<std::shared_ptr<const SystemShortcutSource>>;

    // The desktop's sources; tests put their own in with setSources().
    static SystemShortcuts &shared();

    explicit SystemShortcuts(Sources sources);

    void setSources(Sources sources);

    // The stored key code and modifier mask of a hot key.
    bool isCombinationTaken(int keyCode, quint32 modifierMask) const;
    // The name of the first source that uses the combination ("GNOME key
    // bindings", "X11 key grabs" …); nothing when none does. With
    // desktopSettingsOnly the keys held live are not asked: they include the
    // program's own hot keys, held by its helper.
    std::optional<QString> sourceUsing(int keyCode, quint32 modifierMask, bool desktopSettingsOnly = false) const;

private:
    void noteReason(const SystemShortcutSource &source, const Error &error) const;

    mutable std::mutex mMutex;
    Sources mSources;
    mutable QHash<QString, QString> mReasons; // the last reason logged, by source name
};

} // namespace platform
