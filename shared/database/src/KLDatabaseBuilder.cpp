#include "shared/database/KLDatabaseBuilder.h"

#include "KLDatabaseBackup.h"
#include "KLDatabaseLog.h"
#include "KLPredefinedCollections.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/VersionComparator.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilderDelegate.h"
#include "shared/database/KLDatabaseError.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/documents/KLDocumentInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kImagesFolderName = QStringLiteral("Images");
const QString kVideosFolderName = QStringLiteral("Videos");

QString joined(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// Every entry, hidden ones included, in name order.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool isCurrent(const QString &databaseVersion, const QString &predefinedVersion)
{
    return platform::compareVersions(databaseVersion, kDatabaseVersion) == platform::VersionOrder::Same
        && platform::compareVersions(predefinedVersion, kPredefinedCollectionVersion) == platform::VersionOrder::Same;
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
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return KLDatabaseError::make(KLDatabaseError::FolderError, folder);
    if (QFileInfo::exists(databaseFilePath(packagePath)))
        return openDatabaseAndHandleDatabaseCompatibilityAtPath(packagePath);
    if (QFileInfo::exists(backupFilePath(packagePath)))
        return KLDatabaseError::make(KLDatabaseError::BackupOnlyError, backupFilePath(packagePath));
    return createDatabaseFromDocuments(packagePath);
}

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
    database.writeDocuments(documents);
    if (mDelegate)
        mDelegate->didFinishBuildDatabase();

    QList<QVariantMap> collections = KLPredefinedCollections::predefinedCollections();
    database.writeCollections(collections);
    return {};
}

void KLDatabaseBuilder::addInfoFromFiles(
    const QStringList &names, const QString &folderPath, QList<QVariantMap> &array, qint64 &count)
{
    for (const QString &name : names) {
        const QFileInfo entry(joined(folderPath, name));
        if (KLAppInfo::isCompatibleAppExtension(entry.suffix())) {
            if (auto summary = KLDocumentInfo::readSummaryAtPath(entry.filePath())) {
                QVariantMap info = *summary;
                info.insert(kDocName, entry.completeBaseName());
                if (platform::PropertyList::kindOf(info.value(kDocCreationDate)) != platform::PropertyList::Kind::Date)
                    info.insert(kDocCreationDate, QDateTime::currentDateTimeUtc());
                array.append(info);
            } else {
                qCWarning(lcDatabase) << "Skipping a document whose summary cannot be read:" << entry.filePath();
            }
            ++count;
        }
        if (mDelegate)
            mDelegate->didFinishBuildDatabaseItems(count);
    }
}

platform::Error KLDatabaseBuilder::openDatabaseAndHandleDatabaseCompatibilityAtPath(const QString &packagePath)
{
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    const QString path = databaseFilePath(packagePath);
    if (!database.openDatabase(path))
        return KLDatabaseError::make(KLDatabaseError::OpenError, path);
    const QString databaseVersion = database.databaseVersionInfo();
    if (databaseVersion.isNull())
        return KLDatabaseError::make(KLDatabaseError::NoVersionError, path);
    QString predefinedVersion = database.predefinedCollectionVersionInfo();
    if (isCurrent(databaseVersion, predefinedVersion)) {
        database.prepareDatabaseForReadAndWrite();
        return {};
    }

    const int upgrade = database.handleCompatibilityFrom(databaseVersion, kDatabaseVersion);
    if (upgrade != 0)
        return KLDatabaseError::make(KLDatabaseError::UpgradeError, path, upgrade);
    database.prepareDatabaseForReadAndWrite();
    if (predefinedVersion.isNull())
        predefinedVersion = databaseVersion;
    // A list newer than this program's came from a newer program: it stays.
    if (platform::isOlderVersion(predefinedVersion, kPredefinedCollectionVersion))
        KLPredefinedCollections::mergeIntoDatabase(database);
    createDatabaseBackupAtPath(packagePath);
    return {};
}

platform::Error KLDatabaseBuilder::discardDatabase(const QString &packagePath)
{
    const QString path = databaseFilePath(packagePath);
    // Never replace a file under an open connection: its writes would be lost.
    if (!KLDatabaseInterface::sharedDatabaseInterface().closeDatabase())
        return KLDatabaseError::make(KLDatabaseError::CloseError, path);
    // A journal left beside the old file would be played into the next one.
    for (const QString &suffix : { QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(path + suffix);
    return {};
}

bool KLDatabaseBuilder::loadDataFromBackupDatabaseAtPath(const QString &packagePath)
{
    if (discardDatabase(packagePath))
        return false;
    QFile::rename(backupFilePath(packagePath), databaseFilePath(packagePath));
    buildDatabaseAtPath(packagePath);
    return mLibraryLoader && mLibraryLoader();
}

platform::Error KLDatabaseBuilder::rebuildDatabaseAtPath(const QString &packagePath)
{
    if (platform::Error error = discardDatabase(packagePath))
        return error;
    return buildDatabaseAtPath(packagePath);
}

platform::Error KLDatabaseBuilder::createDatabaseBackupAtPath(const QString &packagePath)
{
    const QString database = databaseFilePath(packagePath);
    if (!QFileInfo::exists(database))
        return KLDatabaseError::make(KLDatabaseError::BackupError, database);
    return KLDatabaseBackup::writeBackup(database, backupFilePath(packagePath));
}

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
