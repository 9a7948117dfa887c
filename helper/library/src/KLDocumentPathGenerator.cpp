/*
 * Finds a free name for a new document and reserves it by creating the bundle's folder. The names
 * are held twice: mNames decides whether a name is free, and mDocumentNamesList is the copy stored
 * in the settings, so a new name has to go into both. The known names should be set before the
 * first path is asked for.
 */
#include "helper/library/KLDocumentPathGenerator.h"

#include "KLLibraryLogging.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSavedDocumentsNameListKey = QStringLiteral("SavedDocumentsNameList");
const QString kImagesFolder = QStringLiteral("Images");
const QString kVideosFolder = QStringLiteral("Videos");

} // namespace

void KLDocumentPathGenerator::setDocumentNamesList(const QStringList &names)
{
    // The list is replaced, whereas mNames is only added to, so names from an earlier call remain
    // taken.
    mDocumentNamesList = names;
    for (const QString &name : names)
        mNames.insert(name);
}

QString KLDocumentPathGenerator::packagePath()
{
    return KLUserDefaults::stringForKey(kPackageLocationKey);
}

QString KLDocumentPathGenerator::documentNameForDocumentWithCreationDate(const QDateTime &date) const
{
    return mNames.documentName(date);
}

QString KLDocumentPathGenerator::generateUniqueNameForDocumentGivenName(const QString &name) const
{
    return mNames.generateUniqueNameForDocumentGivenName(name);
}

QString KLDocumentPathGenerator::documentPathForMediaType(MediaType mediaType, const QDateTime &creationDate)
{
    const QString package = packagePath();
    if (!QFileInfo::exists(package)) {
        if (const platform::Error error = platform::FileUtilities::createDirectory(package); !error.isNull())
            qCWarning(lcLibrary).noquote() << "the library could not be made:" << error.localizedDescription();
    }
    QString name = documentNameForDocumentWithCreationDate(creationDate);
    // A media type other than Video goes to the images folder.
    const QDir folder(QDir(package).filePath(mediaType == Video ? kVideosFolder : kImagesFolder));
    // The claiming loop repeats only while something already stands at the candidate's path: if
    // "Shot" was taken meanwhile, "Shot2" is tried next. A claim that fails with nothing at the
    // path ends the loop instead of repeating forever, and the path is returned without a folder.
    const auto bundlePath = [&folder](const QString &candidate) {
        return folder.filePath(candidate + QLatin1Char('.') + KLAppInfo::appExtension());
    };
    // The bundle folder is claimed at once, so that the main application
    // never hands out the name as well; a name it took meanwhile gives way.
    while (!platform::FileUtilities::claimDirectory(bundlePath(name)) && QFileInfo::exists(bundlePath(name)))
        name = generateUniqueNameForDocumentGivenName(name);
    // Recorded only now, when the loop has settled on the final name, so candidates that gave way
    // are not listed by this call.
    mDocumentNamesList.append(name);
    mNames.insert(name);
    KLUserDefaults::setObject(mDocumentNamesList, kSavedDocumentsNameListKey);
    KLUserDefaults::synchronize();
    return bundlePath(name);
}
