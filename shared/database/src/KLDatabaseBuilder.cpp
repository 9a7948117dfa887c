/*
 * Brings a library package's SQLite database into a usable state: it opens and upgrades the file,
 * builds it from the documents on disk when there is none, backs it up, and restores or rebuilds
 * it after damage. buildDatabaseAtPath chooses between opening, creating and reporting a lone
 * backup, while repairDatabaseAtPath goes from a plain reopening to the backup and then to the
 * documents. The work runs on the one shared KLDatabaseInterface, so replacing the file closes
 * that connection first and building opens it again. Results travel as platform::Error, where a
 * null error means success. Lock conflicts are kept apart as BusyError, so that a repair stops on
 * them instead of replacing a database that is merely in use.
 */
#include "shared/database/KLDatabaseBuilder.h"

#include "PackageFolders.h"

#include "KLDatabaseBackup.h"
#include "KLDatabaseFileLock.h"
#include "KLDatabaseLog.h"
#include "KLDatabaseSchema.h"
#include "KLPredefinedCollections.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/VersionComparator.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilderDelegate.h"
#include "shared/database/KLDatabaseError.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/documents/KLDocumentInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <cstdio>
#include <sqlite3.h>

namespace {

QString joined(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// Every entry, hidden ones included, in name order.
QStringList entriesOf(const QString &folder)
{
    // QDir::System brings in special files and broken links as well. A folder that does not exist
    // gives an empty list, so a package without one of the media folders simply contributes no
    // documents.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Adds the indexes the database lacks, each in one statement of its own, so
// that a kill leaves it whole or absent; one that is there reads only. An
// index that cannot be added now only makes lookups slower; the next open
// tries again.
void addMissingIndexes(KLDatabaseInterface &database, const QString &path)
{
    for (const QString &statement : KLDatabaseSchema::indexStatements()) {
        // The first failure ends the loop. Indexes added before it stay, and the caller gets no
        // error because the database works without them.
        if (!database.executeSQLQuery(statement)) {
            qCWarning(lcDatabase) << "The indexes could not be added to" << path;
            return;
        }
    }
}

// Both versions must be the same, not merely new enough. A database newer than this program
// therefore also takes the longer way through openDatabaseAndHandleDatabaseCompatibilityAtPath,
// where isOlderVersion keeps the first backup and the schema steps from running.
bool isCurrent(const QString &databaseVersion, const QString &predefinedVersion)
{
    return platform::compareVersions(databaseVersion, kDatabaseVersion) == platform::VersionOrder::Same
        && platform::compareVersions(predefinedVersion, kPredefinedCollectionVersion) == platform::VersionOrder::Same;
}

// Keeps the keys the summaries hold from being handed out to other documents.
// A key an earlier summary holds already is dropped, so that document gets a
// new key instead of being refused.
void reserveDocumentKeys(QList<QVariantMap> &documents, KLKeyGenerator &generator)
{
    QSet<QString> held;
    for (QVariantMap &info : documents) {
        const QString key = KLInfoValue::stringValue(info.value(kDocumentKey));
        // A document without a key is left as it is: writeDocument generates one when it enters
        // the row, and by then the keys kept here are reserved.
        if (key.isEmpty())
            continue;
        // The first holder wins, and images are collected before videos. With the keys K1, K1 and
        // K2, the first and third documents keep theirs and the second gets a new one.
        if (held.contains(key)) {
            qCWarning(lcDatabase) << "Giving the document" << info.value(kDocName).toString()
                                  << "a new key: another document holds" << key;
            info.remove(kDocumentKey);
            continue;
        }
        held.insert(key);
        generator.reserveDocumentKey(key);
    }
}

// refused holds positions in documents, as writeDocuments returned them, so the list must not be
// reordered or shortened between that call and this one.
platform::Error documentError(const QString &databasePath, const QList<QVariantMap> &documents,
                              const QList<qsizetype> &refused)
{
    QStringList names;
    for (const qsizetype position : refused) {
        names.append(documents.at(position).value(kDocName).toString());
        qCWarning(lcDatabase) << "The document" << names.last() << "could not be entered into" << databasePath;
    }
    // The usual error is made first for its description and path; a second one then carries the
    // same domain and code with the names added.
    const platform::Error error = KLDatabaseError::make(KLDatabaseError::DocumentError, databasePath);
    QVariantMap info = error.userInfo();
    info.insert(kDocumentNamesKey, names);
    return platform::Error(error.domain(), error.code(), info);
}
} // namespace

QString KLDatabaseBuilder::databaseFolderPath(const QString &packagePath)
{
    return joined(packagePath, KLAppInfo::databaseFolderName());
}

QString KLDatabaseBuilder::databaseFilePath(const QString &packagePath)
{
    return joined(databaseFolderPath(packagePath), KLAppInfo::databaseFileName());
}

// The backup lies in the same folder as the database, which lets replaceDatabase move it into
// place with a single rename.
QString KLDatabaseBuilder::backupFilePath(const QString &packagePath)
{
    return joined(databaseFolderPath(packagePath), KLAppInfo::databaseBackupFileName());
}

QString KLDatabaseBuilder::predefinedCollectionsPListFileName()
{
    return QStringLiteral("PredefinedCollectionsInfo");
}

platform::Error KLDatabaseBuilder::buildDatabaseAtPath(const QString &packagePath)
{
    const QString folder = databaseFolderPath(packagePath);
    // mkdir makes just the last level, so a package path that does not exist ends in FolderError
    // instead of a new, empty package.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return KLDatabaseError::make(KLDatabaseError::FolderError, folder);
    if (QFileInfo::exists(databaseFilePath(packagePath)))
        return openDatabaseAndHandleDatabaseCompatibilityAtPath(packagePath);
    // A backup alone is reported, not built over: a database made from the documents would lack
    // what only the backup holds, such as collections beyond the predefined ones. The caller
    // decides whether to load it.
    if (QFileInfo::exists(backupFilePath(packagePath)))
        return KLDatabaseError::make(KLDatabaseError::BackupOnlyError, backupFilePath(packagePath));
    return createDatabaseFromDocuments(packagePath);
}

// Creates an empty database with its tables, collects the summaries of both media folders in
// memory, then writes the documents and the predefined collections. A build can be cancelled only
// until the writing starts. Documents the database refuses do not undo the others; the
// DocumentError returned names those left out.
platform::Error KLDatabaseBuilder::createDatabaseFromDocuments(const QString &packagePath)
{
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    if (!database.createDatabase(databaseFilePath(packagePath)))
        return KLDatabaseError::make(KLDatabaseError::CreateError, databaseFilePath(packagePath));

    const QString images = joined(packagePath, kImagesFolderName);
    const QString videos = joined(packagePath, kVideosFolderName);
    const QStringList imageEntries = entriesOf(images);
    const QStringList videoEntries = entriesOf(videos);
    const qint64 total = imageEntries.size() + videoEntries.size();
    if (total > 0 && mDelegate)
        mDelegate->willStartBuildDatabase(total);
    qint64 count = 0;
    QList<QVariantMap> documents;
    addInfoFromFiles(imageEntries, images, documents, count);
    addInfoFromFiles(videoEntries, videos, documents, count);
    // addInfoFromFiles returns early when the build is cancelled and leaves the list incomplete,
    // so the question is asked again here before any of it is written.
    if (mDelegate && mDelegate->isBuildCancelled()) {
        mDelegate->didFinishBuildDatabase();
        // Half a library is no library: the next opening builds afresh.
        if (platform::Error error = replaceDatabase(packagePath, QString()))
            return error;
        return KLDatabaseError::make(KLDatabaseError::CancelledError, databaseFilePath(packagePath));
    }
    // This must come before writeDocuments. A document without a key is given one there, which
    // could otherwise be a key that a later summary in the list already holds.
    reserveDocumentKeys(documents, database.keyGenerator());
    const QList<qsizetype> refused = database.writeDocuments(documents);
    if (mDelegate)
        mDelegate->didFinishBuildDatabase();

    // A list of its own, because writeCollections stores the keys it generates into the maps. The
    // collections are written before refused documents are reported, so the database is complete
    // apart from those documents.
    QList<QVariantMap> collections = KLPredefinedCollections::predefinedCollections();
    database.writeCollections(collections);
    if (!refused.isEmpty())
        return documentError(databaseFilePath(packagePath), documents, refused);
    return {};
}

// Appends one map for each readable document in the folder. An unreadable summary is logged and
// passed over, so that one damaged document does not stop the build. count carries on from the
// first folder into the second.
void KLDatabaseBuilder::addInfoFromFiles(
    const QStringList &names, const QString &folderPath, QList<QVariantMap> &array, qint64 &count)
{
    for (const QString &name : names) {
        const QFileInfo entry(joined(folderPath, name));
        if (KLAppInfo::isCompatibleAppExtension(entry.suffix())) {
            if (auto summary = KLDocumentInfo::readSummaryAtPath(entry.filePath())) {
                QVariantMap info = *summary;
                // The file's name replaces any name in the summary, so a document renamed on disk
                // appears under its present name. Only the last suffix is cut: "a.b.ext" gives
                // "a.b".
                info.insert(kDocName, entry.completeBaseName());
                // A creation date that is absent or of another kind becomes the current time;
                // without this, an absent one would be stored as no text at all.
                if (platform::PropertyList::kindOf(info.value(kDocCreationDate)) != platform::PropertyList::Kind::Date)
                    info.insert(kDocCreationDate, QDateTime::currentDateTimeUtc());
                array.append(info);
            } else {
                qCWarning(lcDatabase) << "Skipping a document whose summary cannot be read:" << entry.filePath();
            }
            ++count;
        }
        // The delegate is called after each entry, even one that is no document, so a build can
        // also be cancelled in the middle of a folder full of other files.
        if (mDelegate) {
            mDelegate->didFinishBuildDatabaseItems(count);
            if (mDelegate->isBuildCancelled())
                return;
        }
    }
}

// Takes a database through the version check, backup, upgrade, key counters, predefined
// collections, indexes and a second backup, in that order. A current one leaves early, once its
// counters are loaded and missing indexes added, so ordinary openings write no backup.
platform::Error KLDatabaseBuilder::openDatabaseAndHandleDatabaseCompatibilityAtPath(const QString &packagePath)
{
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    const QString path = databaseFilePath(packagePath);
    if (!database.openDatabase(path))
        return KLDatabaseError::make(KLDatabaseError::OpenError, path);
    int read = SQLITE_OK;
    const QString databaseVersion = database.databaseVersionInfo(&read);
    // forResult turns a version that could not be read because of a lock into BusyError, so a file
    // in use is not taken for one without a version.
    if (databaseVersion.isNull())
        return KLDatabaseError::forResult(KLDatabaseError::NoVersionError, path, read);
    // A null version is accepted here and dealt with after the upgrade, because a database may
    // have none recorded; only a lock ends the opening.
    QString predefinedVersion = database.predefinedCollectionVersionInfo(&read);
    if (KLDatabaseError::isBusy(read))
        return KLDatabaseError::make(KLDatabaseError::BusyError, path, read);
    if (isCurrent(databaseVersion, predefinedVersion)) {
        // This also loads the key counters, which openDatabase set to zero. If a lock kept them
        // from being read, going on could hand out keys that are already in use.
        const int prepared = database.prepareDatabaseForReadAndWrite();
        if (KLDatabaseError::isBusy(prepared))
            return KLDatabaseError::make(KLDatabaseError::BusyError, path, prepared);
        addMissingIndexes(database, path);
        return {};
    }

    // What an upgrade starts from is kept first, so that one that cannot finish
    // never costs the library.
    if (platform::isOlderVersion(databaseVersion, kDatabaseVersion)) {
        if (platform::Error backup = createDatabaseBackupAtPath(packagePath)) {
            qCWarning(lcDatabase) << "Not updating" << path << "without a backup:" << backup.localizedDescription();
            return backup;
        }
    }
    // Returns SQLITE_OK without running a schema step when the database is not older, so it can be
    // called for each database that gets this far.
    const int upgrade = database.handleCompatibilityFrom(databaseVersion, kDatabaseVersion);
    if (upgrade != SQLITE_OK)
        return KLDatabaseError::forResult(KLDatabaseError::UpgradeError, path, upgrade);
    // The statements can be prepared only after the upgrade, since they may name tables and
    // columns an older schema lacks.
    const int prepared = database.prepareDatabaseForReadAndWrite();
    if (KLDatabaseError::isBusy(prepared))
        return KLDatabaseError::make(KLDatabaseError::BusyError, path, prepared);
    // A database that records no list version is taken to hold the list of its own database
    // version, so the merge runs if that is older than the current list.
    if (predefinedVersion.isNull())
        predefinedVersion = databaseVersion;
    // A list newer than this program's came from a newer program: it stays.
    // A merge that fails changes nothing and is tried again at the next open.
    if (platform::isOlderVersion(predefinedVersion, kPredefinedCollectionVersion)
        && KLPredefinedCollections::mergeIntoDatabase(database) != SQLITE_OK)
        qCWarning(lcDatabase) << "The predefined collections could not be merged into" << path;
    addMissingIndexes(database, path);
    // The database is ready; a backup that fails keeps the one there was.
    if (const platform::Error backup = createDatabaseBackupAtPath(packagePath))
        qCWarning(lcDatabase) << "No new backup of" << path << ":" << backup.localizedDescription();
    return {};
}

// Moves replacement to the database's place, or only removes the database when replacement does
// not exist. The shared connection is closed before the lock is asked for, so the program does not
// wait on itself, and the lock lasts until the return, over both the journal files and the move.
platform::Error KLDatabaseBuilder::replaceDatabase(const QString &packagePath, const QString &replacement)
{
    const QString path = databaseFilePath(packagePath);
    if (!KLDatabaseInterface::sharedDatabaseInterface().closeDatabase())
        return KLDatabaseError::make(KLDatabaseError::CloseError, path);
    KLDatabaseFileLock lock;
    const int locked = lock.lock(path);
    if (locked != SQLITE_OK)
        return KLDatabaseError::forResult(KLDatabaseError::ReplaceError, path, locked);
    // A journal left beside the old file would be played into the next one.
    for (const QString &suffix : { QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(path + suffix);
    // std::rename is used because QFile::rename refuses a target that exists. On POSIX systems it
    // swaps the file in one step, so the path holds either the old database or the whole
    // replacement. When removing, a database already gone counts as success.
    const bool replaced = QFileInfo::exists(replacement)
        ? std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()) == 0
        : !QFileInfo::exists(path) || QFile::remove(path);
    if (!replaced)
        return KLDatabaseError::make(KLDatabaseError::ReplaceError, path);
    return {};
}

// The backup is moved, not copied, so it is used up here. buildDatabaseAtPath then treats it like
// any other database and upgrades it if it is older; should there be no backup, the old file is
// still removed and the build starts from the documents.
platform::Error KLDatabaseBuilder::loadDataFromBackupDatabaseAtPath(const QString &packagePath)
{
    if (platform::Error error = replaceDatabase(packagePath, backupFilePath(packagePath)))
        return error;
    if (platform::Error error = buildDatabaseAtPath(packagePath))
        return error;
    // Without a loader nothing can confirm that the library loads, so this is reported like a load
    // that failed.
    if (!mLibraryLoader || !mLibraryLoader())
        return KLDatabaseError::make(KLDatabaseError::LoadError, databaseFilePath(packagePath));
    return {};
}

// What was kept only in the database, such as which documents belong to a collection, goes with
// the file. That is why repairDatabaseAtPath comes here last.
platform::Error KLDatabaseBuilder::rebuildDatabaseAtPath(const QString &packagePath)
{
    if (platform::Error error = replaceDatabase(packagePath, QString()))
        return error;
    return buildDatabaseAtPath(packagePath);
}

platform::Error KLDatabaseBuilder::examineDatabaseAtPath(const QString &packagePath)
{
    const QString path = databaseFilePath(packagePath);
    KLDatabaseFileLock lock;
    const int locked = lock.lock(path);
    if (locked != SQLITE_OK)
        return KLDatabaseError::forResult(KLDatabaseError::IntegrityError, path, locked);
    // lock() also returns SQLITE_OK without holding anything. A file that exists but could not be
    // held is no usable database and counts as damaged; an absent file is no damage, and
    // buildDatabaseAtPath deals with it.
    if (!lock.isHeld())
        return QFileInfo::exists(path) ? KLDatabaseError::make(KLDatabaseError::IntegrityError, path) : platform::Error();
    // The check runs on the connection that holds the lock, as the exclusive transaction could
    // shut out a second one.
    return KLDatabaseBackup::checkIntegrity(lock.connection(), path);
}

// Tries the mildest remedy first: examine, reopen if the file is sound, load the backup, rebuild
// from the documents. Each step costs more than the one before, so a lock or a cancelled build
// ends the repair at once instead of leading on to the next.
platform::Error KLDatabaseBuilder::repairDatabaseAtPath(const QString &packagePath)
{
    // Neither a file another program holds nor a build the user stopped is repaired.
    const auto stops = [](const platform::Error &error) {
        return error.code() == KLDatabaseError::BusyError || error.code() == KLDatabaseError::CancelledError;
    };
    const platform::Error examined = examineDatabaseAtPath(packagePath);
    if (stops(examined)) {
        qCWarning(lcDatabase) << "The library database is held by another program; nothing is restored";
        return examined;
    }
    if (examined.isNull()) {
        // The load may have failed only on another program's lock, gone now.
        const platform::Error reopened = buildDatabaseAtPath(packagePath);
        if (stops(reopened))
            return reopened;
        // Opening without an error is not enough; the library must load as well, or the repair
        // goes on to the backup.
        if (reopened.isNull() && mLibraryLoader && mLibraryLoader())
            return {};
    }
    const platform::Error restored = loadDataFromBackupDatabaseAtPath(packagePath);
    if (restored.isNull() || stops(restored))
        return restored;
    qCWarning(lcDatabase) << "The library's backup could not be loaded; rebuilding it from its documents:"
                          << restored.localizedDescription();
    // Other errors are not final. After a DocumentError, for instance, the database holds the
    // remaining documents, so the loader decides whether the repair succeeded.
    if (const platform::Error rebuilt = rebuildDatabaseAtPath(packagePath)) {
        qCWarning(lcDatabase) << "The library could not be rebuilt:" << rebuilt.localizedDescription();
        if (stops(rebuilt))
            return rebuilt;
    }
    if (!mLibraryLoader || !mLibraryLoader())
        return KLDatabaseError::make(KLDatabaseError::LoadError, databaseFilePath(packagePath));
    return {};
}

platform::Error KLDatabaseBuilder::createDatabaseBackupAtPath(const QString &packagePath)
{
    const QString database = databaseFilePath(packagePath);
    // Without a database there is nothing to copy, and returning here leaves an existing backup
    // untouched.
    if (!QFileInfo::exists(database))
        return KLDatabaseError::make(KLDatabaseError::BackupError, database);
    return KLDatabaseBackup::writeBackup(database, backupFilePath(packagePath));
}

// Copies a database from the application's folder in the user's data location into the package, or
// the backup there if the database itself is absent. The source stays where it is, and QFile::copy
// does not overwrite, so a database already in the package is kept.
void KLDatabaseBuilder::copyDatabaseToPath(const QString &packagePath)
{
    const QString earlier = joined(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), KLAppInfo::kelvanoAppName());
    const QString folder = databaseFolderPath(packagePath);
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    const QString source = joined(earlier, KLAppInfo::databaseFileName());
    QFile::copy(QFileInfo::exists(source) ? source : joined(earlier, KLAppInfo::databaseBackupFileName()),
                databaseFilePath(packagePath));
}
