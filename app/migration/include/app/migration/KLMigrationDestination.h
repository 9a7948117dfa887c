#pragma once

#include <QString>

// Where a migrated library may go: the names the destination panel proposes
// and the one kind of item it may replace.
class KLMigrationDestination
{
public:
    KLMigrationDestination() = delete;

    // The first name free in folder (with the extension added): name itself
    // when firstTheName, then "name Copy", "name Copy 1", "name Copy 2" and so on.
    static QString freeName(const QString &folder, const QString &name, const QString &extension, bool firstTheName);

    // Whether the item at path may be deleted to make room for a new
    // library: only a library package ("libPixmosa", not a symbolic link)
    // right inside folder, never the library in use nor the home folder or
    // a folder above it.
    static bool isReplaceable(const QString &path, const QString &folder);
};
