#include "helper/library/KLDocumentPathGenerator.h"

#include "KLLibraryLogging.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kSavedDocumentsNameListKey = QStringLiteral("SavedDocumentsNameList");
const QString kDocumentNameTypeKey = QStringLiteral("DocumentNameType");
const QString kPrefixFormatKey = QStringLiteral("PrefixFormat");
const QString kTimeStampFormat = QStringLiteral("yyyy-MM-dd_hh-mm-ss_AP");
const QString kImagesFolder = QStringLiteral("Images");
const QString kVideosFolder = QStringLiteral("Videos");

// The extension of the last path component goes; a leading dot is no extension.
QString withoutExtension(const QString &name)
{
    const qsizetype start = name.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > start ? name.left(dot) : name;
}

// A name from the settings becomes one file name inside the library's folder.
QString asFileName(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QChar(0));
    return name;
}

bool bundleExists(const QString &folder, const QString &name)
{
    return QFileInfo::exists(folder + QLatin1Char('/') + name + QLatin1Char('.') + KLAppInfo::appExtension());
}

} // namespace

QString KLDocumentPathGenerator::packagePath()
{
    return KLUserDefaults::stringForKey(kPackageLocationKey);
}

QString KLDocumentPathGenerator::documentNameForDocumentWithCreationDate(const QDateTime &date) const
{
    QString name = KLUserDefaults::stringForKey(kPrefixFormatKey);
    if (KLUserDefaults::integerForKey(kDocumentNameTypeKey) == 1)
        name += QLocale().toString(date.isValid() ? date : QDateTime::currentDateTime(), kTimeStampFormat);
    return generateUniqueNameForDocumentGivenName(name);
}

QString KLDocumentPathGenerator::generateUniqueNameForDocumentGivenName(const QString &name) const
{
    const QString base = asFileName(withoutExtension(name));
    QString candidate = base;
    for (int counter = 2; isTaken(candidate); ++counter)
        candidate = base + QString::number(counter);
    return candidate;
}

bool KLDocumentPathGenerator::isTaken(const QString &name) const
{
    // An empty name would be the extension alone: never a document's name.
    if (name.isEmpty() || mDocumentNamesList.contains(name))
        return true;
    const QDir package(packagePath());
    return bundleExists(package.filePath(kImagesFolder), name) || bundleExists(package.filePath(kVideosFolder), name);
}

QString KLDocumentPathGenerator::documentPathForMediaType(MediaType mediaType, const QDateTime &creationDate)
{
    const QString package = packagePath();
    if (!QFileInfo::exists(package)) {
        if (const platform::Error error = platform::FileUtilities::createDirectory(package); !error.isNull())
            qCWarning(lcLibrary).noquote() << "the library could not be made:" << error.localizedDescription();
    }
    QString name = documentNameForDocumentWithCreationDate(creationDate);
    const QDir folder(QDir(package).filePath(mediaType == Video ? kVideosFolder : kImagesFolder));
    const auto bundlePath = [&folder](const QString &candidate) {
        return folder.filePath(candidate + QLatin1Char('.') + KLAppInfo::appExtension());
    };
    // The bundle folder is claimed at once, so that the main application
    // never hands out the name as well; a name it took meanwhile gives way.
    while (!platform::FileUtilities::claimDirectory(bundlePath(name)) && QFileInfo::exists(bundlePath(name)))
        name = generateUniqueNameForDocumentGivenName(name);
    mDocumentNamesList.append(name);
    KLUserDefaults::setObject(mDocumentNamesList, kSavedDocumentsNameListKey);
    KLUserDefaults::synchronize();
    return bundlePath(name);
}
