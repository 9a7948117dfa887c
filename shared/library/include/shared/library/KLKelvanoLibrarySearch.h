#pragma once

#include <QString>

#include <functional>
#include <memory>

class KLFileManager;

inline const QString kKelvanoDBMigrationToPixmosaKey = QStringLiteral("KelvanoDBMigrationToPixmosa");

// Finds a library package of the product's earlier name ("*.libKelvano")
// and remembers the first one found: in the service registry under
// "KelvanoMigrationService" for the process, in the user defaults under the
// same key for good. A remembered package that is no longer on the disk is
// forgotten and looked for again.
class KLKelvanoLibrarySearch
{
public:
    using Found = std::function<void(bool found)>;

    // At once on the caller's thread when a remembered package is still
    // there; otherwise the search runs on a thread of its own and found()
    // comes on the main thread.
    static void searchForKelvanoLibrary(Found found);
    // The package's path, or empty; blocks while a search runs (at most the
    // time limit, 45 seconds by default).
    static QString searchKelvanoLibraryPath();
    // The package remembered and still on the disk, or empty; never searches.
    static QString rememberedPath();
    // Remembers the package as if the search had found it.
    static void rememberKelvanoLibrary(const QString &path);
    // The offer of a migration has been dealt with ("KelvanoDBMigrationToPixmosa").
    static bool isKelvanoLibraryMigrated();
    static void setKelvanoLibraryMigrated();

    // The search a test runs instead (its folders, its time limit).
    static void setFileManagerFactory(std::function<std::unique_ptr<KLFileManager>()> factory);
};
