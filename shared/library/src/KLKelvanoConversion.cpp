/*
 * Copies single document bundles, or a whole library package, from an earlier product's file names
 * to the current ones, writing only to the destination. Both ways lead to convertBundleInto, which
 * makes the new bundle and lets convertEntries rename, rewrite or copy each entry. Errors travel
 * back as return values, the first one ends the work, and what was copied until then is removed.
 * The helpers at the end count and list what a package holds without changing it.
 */
#include "shared/library/KLKelvanoConversion.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>

namespace {

using platform::Error;
using platform::FileUtilities;

const QString kEarlierPropertiesFile = QStringLiteral("documentProperties.plist");
const QString kOriginalFolder = QStringLiteral("Original");
const QStringList kDocumentFolders = { QStringLiteral("Images"), QStringLiteral("Videos") };

Error conversionError(const QString &reason)
{
    return Error::make(kConversionErrorDomain, 1, reason);
}

// The entries of a folder in the order the folder lists them, hidden ones too.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Unsorted);
}

// The old view state; empty when it is too large or cannot be read, which
// costs the document no more than its scale.
QVariantMap readOldProperties(const QString &source)
{
    // The size is checked before parsing, so an oversized file is never read.
    if (QFileInfo(source).size() > KLKelvanoConversion::kMaximumPropertiesBytes)
        return {};
    const platform::Result<QVariant> old = platform::PropertyList::readFile(source);
    if (!old || old->typeId() != QMetaType::QVariantMap)
        return {};
    return old->toMap();
}

// The new view state: the image scale of the old one (when kept and
// present) and the earlier-product mark.
Error writeProperties(const QString &source, const QString &destination, KLKelvanoConversion::Purpose purpose,
                      bool keepImageScale)
{
    const QVariantMap old = readOldProperties(source);
    QVariantMap properties;
    if (keepImageScale && old.contains(kImageScale))
        properties.insert(kImageScale, old.value(kImageScale));
    // The mark's type follows the purpose: a boolean true for an import, the integer 1 for a
    // migration. It is written even when the old properties gave nothing.
    properties.insert(kKelvanoDocumentState, purpose == KLKelvanoConversion::Purpose::Import ? QVariant(true) : QVariant(qint64(1)));
    return platform::PropertyList::writeFile(destination, properties, platform::PropertyList::Format::Xml);
}

Error copyOriginals(const QString &source, const QString &destination)
{
    if (Error error = FileUtilities::createDirectory(destination))
        return error;
    // The folder is walked here instead of being copied whole, so that links directly inside it
    // are left out. A failure leaves the part already copied in place; convertBundleInto removes
    // it with the rest of the bundle.
    for (const QString &name : entriesOf(source)) {
        const QFileInfo item(source + u'/' + name);
        if (item.isSymLink())
            continue;
        if (Error error = FileUtilities::copyItem(item.filePath(), destination + u'/' + name))
            return error;
    }
    return {};
}

Error convertEntries(const QString &source, const QString &destination, KLKelvanoConversion::Purpose purpose,
                     bool keepImageScale)
{
    // Driven by the entries that exist: without a documentProperties.plist in the source,
    // writeProperties is not called and the new bundle gets no mark. An Original that is a plain
    // file falls through to the ordinary copy.
    for (const QString &name : entriesOf(source)) {
        const QFileInfo entry(source + u'/' + name);
        if (entry.isSymLink())
            continue;
        Error error;
        if (name == KLAppInfo::kelvanoAppXMLFile())
            error = FileUtilities::copyItem(entry.filePath(), destination + u'/' + KLAppInfo::appXMLFile());
        else if (name == kEarlierPropertiesFile)
            error = writeProperties(entry.filePath(), destination + u'/' + KLAppInfo::documentPropertiesFile(), purpose,
                                    keepImageScale);
        else if (name == kOriginalFolder && entry.isDir())
            error = copyOriginals(entry.filePath(), destination + u'/' + kOriginalFolder);
        else
            error = FileUtilities::copyItem(entry.filePath(), destination + u'/' + name);
        if (error)
            return error;
    }
    return {};
}

Error convertBundleInto(const QString &source, const QString &destination, KLKelvanoConversion::Purpose purpose,
                        bool keepImageScale)
{
    const QFileInfo bundle(source);
    // isDir() follows links, so a link to a folder would pass without the first test.
    if (bundle.isSymLink() || !bundle.isDir())
        return conversionError(QStringLiteral("%1 is no document bundle").arg(source));
    // exists() also follows links and answers false for one whose target is gone, so isSymLink()
    // is needed to notice that the name is taken.
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        return conversionError(QStringLiteral("something is in the place of %1").arg(destination));
    if (Error error = FileUtilities::createDirectory(destination))
        return error;
    if (Error error = convertEntries(source, destination, purpose, keepImageScale)) {
        // Reached only after this call made the destination. The earlier returns must not remove
        // it, since what lies there may belong to someone else.
        FileUtilities::removeItem(destination);
        return error;
    }
    return {};
}

// What a database's content lies in: its file and the journal beside it,
// either the changes committed but not yet moved into the file or the undo
// of a change that was never finished.
const QStringList kDatabaseFileParts = { QString(), QStringLiteral("-wal"), QStringLiteral("-journal") };

Error copyDatabase(const QString &source, const QString &destination)
{
    // Pairs of old and new file names: the database and its backup.
    const QList<std::pair<QString, QString>> files = {
        { KLAppInfo::kelvanoDatabaseFileName(), KLAppInfo::databaseFileName() },
        { KLAppInfo::kelvanoDatabaseBackupFileName(), KLAppInfo::databaseBackupFileName() },
    };
    for (const auto &[from, to] : files) {
        // SQLite finds a journal by the database's own name plus the ending, so each part must
        // take the new name with its ending unchanged. Left under the old name, a "-wal" file
        // would not be found and the changes in it would be missing.
        for (const QString &part : kDatabaseFileParts) {
            const QFileInfo file(source + u'/' + from + part);
            // A missing part is normal, not an error: a database that was closed in order usually
            // has no journal beside it.
            if (!file.exists() || file.isSymLink())
                continue;
            if (Error error = FileUtilities::copyItem(file.filePath(), destination + u'/' + to + part))
                return error;
        }
    }
    return {};
}

Error copyDocuments(const QString &source, const QString &destination, bool movies)
{
    for (const QString &name : entriesOf(source)) {
        const QFileInfo entry(source + u'/' + name);
        if (entry.isSymLink() || !entry.isDir())
            continue;
        const QString target = destination + u'/' + KLKelvanoConversion::convertedBundleName(name);
        // Documents from the movies folder are converted without their old image scale, the others
        // with it. The first bundle that fails ends the whole folder.
        if (Error error = convertBundleInto(entry.filePath(), target, KLKelvanoConversion::Purpose::Migration, !movies))
            return error;
    }
    return {};
}

} // namespace

platform::Error KLKelvanoConversion::convertBundle(const QString &source, const QString &destination, Purpose purpose)
{
    // A single bundle keeps its image scale whatever its purpose; only copyKelvanoLibrary drops
    // it, for movies.
    return convertBundleInto(source, destination, purpose, true);
}

platform::Error KLKelvanoConversion::copyKelvanoLibrary(const QString &source, const QString &destination)
{
    // Refused before anything is made, so the removal at the end of this method can only hit what
    // this call wrote.
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        return conversionError(QStringLiteral("something is in the place of %1").arg(destination));
    bool copied = false;
    Error error;
    for (const QString &name : entriesOf(source)) {
        const QFileInfo entry(source + u'/' + name);
        const bool database = name == KLAppInfo::databaseFolderName();
        // Only the database folder and the folders in kDocumentFolders are taken; any other entry
        // of the package stays behind without an error.
        if (entry.isSymLink() || !entry.isDir() || (!database && !kDocumentFolders.contains(name)))
            continue;
        const QString target = destination + u'/' + name;
        error = FileUtilities::createDirectory(target);
        if (!error)
            error = database ? copyDatabase(entry.filePath(), target)
                             : copyDocuments(entry.filePath(), target, name == kDocumentFolders.last());
        if (error)
            break;
        // Set for an empty folder too. The error below is therefore for a source with none of the
        // known folders, not for a library without documents.
        copied = true;
    }
    if (!error && !copied)
        error = conversionError(QStringLiteral("%1 holds no library").arg(source));
    if (error)
        FileUtilities::removeItem(destination);
    return error;
}

qint64 KLKelvanoConversion::migrationItemCount(const QString &source)
{
    // Starts at one, so the count is never zero, and the database folder adds nothing to it. With
    // three entries in Images and two in Videos the result is 1 + 3 + 2 = 6.
    qint64 count = 1;
    for (const QString &name : entriesOf(source)) {
        if (name != KLAppInfo::databaseFolderName())
            count += entriesOf(source + u'/' + name).size();
    }
    return count;
}

// Returns the paths of bundles, still under their old extension, whose Original folder has at
// least one entry.
QStringList KLKelvanoConversion::documentsWithOriginals(const QString &packagePath)
{
    QStringList documents;
    for (const QString &folder : entriesOf(packagePath)) {
        const QFileInfo entry(packagePath + u'/' + folder);
        if (folder == KLAppInfo::databaseFolderName() || entry.isSymLink() || !entry.isDir())
            continue;
        for (const QString &name : entriesOf(entry.filePath())) {
            const QFileInfo bundle(entry.filePath() + u'/' + name);
            if (bundle.isSymLink() || bundle.suffix() != KLAppInfo::kelvanoAppExtension())
                continue;
            // A bundle without that folder lists as empty, so no separate test for its existence
            // is needed.
            if (!entriesOf(bundle.filePath() + u'/' + kOriginalFolder).isEmpty())
                documents.append(bundle.filePath());
        }
    }
    return documents;
}

QString KLKelvanoConversion::convertedBundleName(const QString &bundleName)
{
    // completeBaseName() cuts only the last suffix, so dots within a title survive: "Trip.2.old"
    // becomes "Trip.2" plus the new extension.
    return QFileInfo(bundleName).completeBaseName() + u'.' + KLAppInfo::appExtension();
}
