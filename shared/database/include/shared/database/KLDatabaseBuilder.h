#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class KLDatabaseBuilderDelegate;

// Makes sure a library package has a usable database: opens the existing one
// (bringing an older one up to date), or creates one and fills it from the
// summaries of the document folders in the package's "Images" and "Videos"
// folders; restores it from its backup, rebuilds it and writes the backup.
//
// Runs on its caller's thread and tells its delegate there. Folders and files
// are made with the user's umask. Operations that answer an error answer the
// null error on success.
class KLDatabaseBuilder
{
public:
    // Loads the library from the database just opened and answers whether it
    // could; the organizer of the library provides it.
    using LibraryLoader = std::function<bool()>;

    KLDatabaseBuilder() = default;

    KLDatabaseBuilderDelegate *delegate() const { return mDelegate; }
    // Not owned; nullptr tells nobody.
    void setDelegate(KLDatabaseBuilderDelegate *delegate) { mDelegate = delegate; }
    void setLibraryLoader(LibraryLoader loader) { mLibraryLoader = std::move(loader); }

    static QString databaseFolderPath(const QString &packagePath);
    static QString databaseFilePath(const QString &packagePath);
    static QString backupFilePath(const QString &packagePath);
    static QString predefinedCollectionsPListFileName();

    // Opens the package's database, or, when there is neither a database nor
    // a backup, creates one from the package's document folders with the
    // predefined collections. A package with only a backup is left without a
    // database (BackupOnlyError): restoring is the caller's choice.
    platform::Error buildDatabaseAtPath(const QString &packagePath);

    // For each entry of folderPath: the summary of a document folder goes into
    // array (named after the folder, dated now when it holds no date) and raises
    // count, also when it cannot be read; the delegate hears the count for
    // every entry.
    void addInfoFromFiles(
        const QStringList &names, const QString &folderPath, QList<QVariantMap> &array, qint64 &count);

    // Opens the database, brings an older one up to date and merges the
    // predefined collections into one whose list is older, then refreshes the
    // backup. A current database is only prepared. A failed update changes
    // neither the database, its version nor the backup (UpgradeError).
    platform::Error openDatabaseAndHandleDatabaseCompatibilityAtPath(const QString &packagePath);

    // Closes the database, puts the backup in its place (or, without a backup,
    // lets the build start afresh), builds, and answers the library loader.
    bool loadDataFromBackupDatabaseAtPath(const QString &packagePath);
    // Closes and deletes the database and builds again; a backup still present
    // stops the build (see buildDatabaseAtPath).
    platform::Error rebuildDatabaseAtPath(const QString &packagePath);

    // Replaces the backup with a copy of the database, unless the database
    // fails its integrity check.
    static platform::Error createDatabaseBackupAtPath(const QString &packagePath);
    // Gives a new package the database an earlier layout kept in the user's
    // data folder ("Kelvano"), or its backup; errors are ignored.
    static void copyDatabaseToPath(const QString &packagePath);

private:
    platform::Error createDatabaseFromDocuments(const QString &packagePath);
    // Closes the shared connection and removes the database file with its journals.
    static platform::Error discardDatabase(const QString &packagePath);

    KLDatabaseBuilderDelegate *mDelegate = nullptr;
    LibraryLoader mLibraryLoader;
};
