/*
 * Finds out whether a key combination is already used by the desktop or another program. The
 * sources are asked in their order, and the first that claims the combination gives its name. A
 * source that fails counts as no conflict, and its reason is logged when it changes. The mutex
 * guards the source list and the reasons noted.
 */
#include "platform/system/SystemShortcuts.h"

#include "platform/system/GnomeShortcutSource.h"
#include "platform/system/KdeShortcutSource.h"
#include "platform/system/X11KeyGrabProbe.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSystemShortcuts, "pixmosa.platform.shortcuts")

namespace platform {

SystemShortcuts &SystemShortcuts::shared()
{
    static SystemShortcuts shortcuts({ std::make_shared<GnomeShortcutSource>(), std::make_shared<KdeShortcutSource>(),
                                       std::make_shared<X11KeyGrabProbe>() });
    return shortcuts;
}

SystemShortcuts::SystemShortcuts(Sources sources)
    : mSources(std::move(sources))
{
}

void SystemShortcuts::setSources(Sources sources)
{
    const std::lock_guard lock(mMutex);
    mSources = std::move(sources);
    // Forgotten with the old sources, so that a new source of the same name has its first failure
    // logged.
    mReasons.clear();
}

bool SystemShortcuts::isCombinationTaken(int keyCode, quint32 modifierMask) const
{
    return sourceUsing(keyCode, modifierMask).has_value();
}

std::optional<QString> SystemShortcuts::sourceUsing(int keyCode, quint32 modifierMask, bool desktopSettingsOnly) const
{
    Sources sources;
    {
        const std::lock_guard lock(mMutex);
        // Works on a copy of the list, so sources are asked without the lock. noteReason() takes
        // the same mutex, and setSources() may replace the list meanwhile.
        sources = mSources;
    }
    for (const auto &source : sources) {
        if (desktopSettingsOnly && !source->isDesktopSetting())
            continue;
        const Result<bool> taken = source->usesCombination(keyCode, modifierMask);
        if (!taken)
            noteReason(*source, taken.error());
        else if (*taken)
            return source->name();
    }
    return std::nullopt;
}

void SystemShortcuts::noteReason(const SystemShortcutSource &source, const Error &error) const
{
    const QString reason = error.localizedDescription();
    const std::lock_guard lock(mMutex);
    QString &last = mReasons[source.name()];
    // Keeps repeated queries from filling the log: the same failure twice in a row gives one line,
    // while a different one is logged again.
    if (last == reason)
        return;
    last = reason;
    qCInfo(lcSystemShortcuts).noquote() << source.name() << "cannot be read, so no conflict is known there:" << reason;
}

} // namespace platform
