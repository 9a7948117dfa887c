#include "shared/utilities/NSFileManagerServices.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFileManagerServices, "pixmosa.shared.filemanager")

namespace {

bool existsWithoutFollowing(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

// Makes the folder with the folders above it; a failure is logged, and the
// caller's check of the folder or the first write into it meets it again.
void makeFolder(const QString &path)
{
    if (const platform::Error error = platform::FileUtilities::createDirectory(path))
        qCWarning(lcFileManagerServices).noquote() << "Folder creation error:" << error.localizedDescription();
}

} // namespace

bool NSFileManagerServices::isAuthenticLibraryPath(const QString &path)
{
    const QFileInfo info(path);
    if (!existsWithoutFollowing(info))
        return true;
    return info.isDir() && platform::FileUtilities::isReadableByUser(path)
        && platform::FileUtilities::isWritableByUser(path);
}

bool NSFileManagerServices::isReadableAtPath(const QString &path)
{
    const QFileInfo info(path);
    if (!existsWithoutFollowing(info))
        return true;
    return info.isDir() && platform::FileUtilities::isReadableByUser(path);
}

bool NSFileManagerServices::isReadonlyPath(const QString &path)
{
    return QFileInfo::exists(path) && platform::FileUtilities::isReadableByUser(path)
        && !platform::FileUtilities::isWritableByUser(path);
}

std::optional<qint64> NSFileManagerServices::freeSpaceFromFileOnDrive(const QString &path)
{
    const auto space = platform::FileUtilities::freeSpaceForPath(path);
    if (!space)
        return std::nullopt;
    return *space;
}

std::optional<qint64> NSFileManagerServices::fileSize(const QString &path)
{
    const QFileInfo info(path);
    if (!existsWithoutFollowing(info))
        return std::nullopt;
    return info.size();
}

quint64 NSFileManagerServices::folderSizeWithPath(const QString &path)
{
    quint64 total = 0;
    QDirIterator it(
        path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isSymLink())
            total += static_cast<quint64>(std::max<qint64>(info.size(), 0));
    }
    return total;
}

bool NSFileManagerServices::secureAccessToLocation(const QString &path, platform::UserDefaults &defaults)
{
    makeFolder(path);
    if (path.isEmpty() || !QFileInfo(path).isDir() || !isAuthenticLibraryPath(path))
        return false;
    defaults.setObject(path, QStringLiteral("ChooseLibraryPath")).ignore("a string is always stored");
    defaults.setObject(QByteArray(), QStringLiteral("LibraryLocationBookmark")).ignore("bytes are always stored");
    // The choice holds in this process and goes with the next save.
    if (const platform::Error error = defaults.synchronize())
        qCWarning(lcFileManagerServices).noquote()
            << "The library location could not be saved:" << error.localizedDescription();
    return true;
}

QString NSFileManagerServices::libraryURLWithExtensionForURL(const QString &path, const QString &packageExtension)
{
    const QFileInfo info(path);
    if (info.suffix() == packageExtension)
        return path;
    makeFolder(path);
    return QDir(path).filePath(info.fileName() % QLatin1Char('.') % packageExtension);
}

bool NSFileManagerServices::isTranslocatedURL(const QString &, QString *originalPath)
{
    if (originalPath)
        originalPath->clear();
    return false;
}
