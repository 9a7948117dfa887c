#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// A program the desktop offers to start: a desktop entry of type Application
// in the "applications" folder of an XDG data folder.
struct InstalledApplication
{
    QString name;      // its Name, as the desktop shows it
    QString desktopId; // the entry's file name, e.g. "org.mozilla.Thunderbird.desktop"
    QStringList mimeTypes;

    bool operator==(const InstalledApplication &) const = default;
};

// The user's installed programs, read from $XDG_DATA_HOME and $XDG_DATA_DIRS
// at each call (an entry of the user's own folder hides one of the same name
// further on); entries that are hidden or not applications are left out.
class InstalledApplications
{
public:
    InstalledApplications() = delete;

    static QList<InstalledApplication> applications();
    // Whether a program of that shown name is installed (exact match).
    static bool isInstalled(const QString &name);
};

} // namespace platform
