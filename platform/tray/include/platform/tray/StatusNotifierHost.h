#pragma once

#include <QString>

namespace platform {

// The panel's side of status items on the session bus: a StatusNotifierItem
// host behind "org.kde.StatusNotifierWatcher". Where one is registered, Qt's
// tray icon is a StatusNotifierItem whose menu the panel reads over DBusMenu
// (com.canonical.dbusmenu): an item's label is plain text there, and its key
// travels beside it in the item's "shortcut" property, which the panel shows
// in its own form. Elsewhere the tray icon is an XEmbed icon whose menu is a
// Qt menu of this program. Main thread only.
class StatusNotifierHost
{
public:
    inline static const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    inline static const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

    // Whether the session bus has a watcher with a registered host (the test
    // Qt makes when it chooses its tray icon).
    static bool isRegistered();
};

} // namespace platform
