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
//
// The other program may have the database open. A file another connection
// holds beyond the busy timeout gives BusyError, whatever step found it, and
// is never taken for a damaged one: the database file is only ever replaced or
// removed under an exclusive lock, so no other connection's transaction on it
// can be lost. The caller tries again later or tells the user.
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
    //
    // A new database keeps the document keys the summaries hold, and its key
    // counter starts above the highest of them; a document whose key another
    // summary holds already gets a new one. A document that still cannot be
    // entered is logged and named by DocumentError, which the new, otherwise
    // complete database answers. When the delegate cancels the build while
    // the document folders are read, the new database is removed again and
    // the answer is CancelledError.
    platform::Error buildDatabaseAtPath(const QString &packagePath);

    // For each entry of folderPath: the summary of a document folder goes into
    // array (named after the folder, dated now when it holds no date) and raises
    // count, also when it cannot be read; the delegate hears the count for
    // every entry. It stops early when the delegate cancels the build.
    void addInfoFromFiles(
        const QStringList &names, const QString &folderPath, QList<QVariantMap> &array, qint64 &count);

    // Opens the database, brings an older one up to date and merges the
    // predefined collections into one whose list is older, then refreshes the
    // backup. A current database is only prepared. Before an older schema is
    // updated the backup is replaced by a copy of the database as it is; no
    // update starts without it (the backup's error). An update that an
    // earlier program left half done is finished, keeping every row. A failed
    // update changes neither the database nor its version (UpgradeError).
    platform::Error openDatabaseAndHandleDatabaseCompatibilityAtPath(const QString &packagePath);

    // Closes the database, puts the backup in its place (or, without a backup,
    // lets the build start afresh), builds, and loads the library through the
    // library loader: the null error once it loaded, LoadError when it did
    // not, or the error that stopped the restore or the build.
    platform::Error loadDataFromBackupDatabaseAtPath(const QString &packagePath);
    // Closes and deletes the database and builds again; a backup still present
    // stops the build (see buildDatabaseAtPath).
    platform::Error rebuildDatabaseAtPath(const QString &packagePath);
    // For a library that did not load from its database: finds out why before
    // anything is replaced. A file that another connection still holds is
    // left as it is (BusyError), and so is an intact one, which is opened
    // again and loaded through the library loader. Only a file that is
    // damaged, or that does not load although it is intact and free, is
    // restored from the backup and, when that does not load either, rebuilt
    // from the documents; a build the delegate cancels stops the repair
    // (CancelledError). The null error once the library loaded.
    platform::Error repairDatabaseAtPath(const QString &packagePath);
    // Under the database file's exclusive lock: BusyError while another
    // connection holds the file, IntegrityError when it fails SQLite's
    // integrity check or is no database, the null error when it is intact or
    // missing.
    static platform::Error examineDatabaseAtPath(const QString &packagePath);

    // Replaces the backup with a copy of the database, unless the database
    // fails its integrity check.
    static platform::Error createDatabaseBackupAtPath(const QString &packagePath);
    // Gives a new package the database an earlier layout kept in the user's
    // data folder ("Kelvano"), or its backup; errors are ignored.
    static void copyDatabaseToPath(const QString &packagePath);

private:
    platform::Error createDatabaseFromDocuments(const QString &packagePath);
    // Closes the shared connection and, under an exclusive lock on the
    // database file, removes its journals and puts replacement in its place,
    // or removes the file when there is no replacement file.
    static platform::Error replaceDatabase(const QString &packagePath, const QString &replacement);

    KLDatabaseBuilderDelegate *mDelegate = nullptr;
    LibraryLoader mLibraryLoader;
};
