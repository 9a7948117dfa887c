#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

Error fileError(qint64 code, const QString &path, const QString &description)
{
    return Error(kFileErrorDomain, code, { { kLocalizedDescriptionKey, description }, { kFilePathErrorKey, path } });
}

// A name template in the temporary folder: the last part of prefix, six random
// characters, then suffix.
QString temporaryTemplate(const QString &prefix, const QString &suffix)
{
    QString name = QFileInfo(prefix).fileName();
    if (name.isEmpty())
        name = QStringLiteral("pixmosa");
    return QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX") + QFileInfo(suffix).fileName();
}

bool hasAccess(const QString &path, int mode)
{
    return !path.isEmpty() && ::access(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

bool FileUtilities::isReadableByUser(const QString &path)
{
    return hasAccess(path, R_OK);
}

bool FileUtilities::isWritableByUser(const QString &path)
{
    return hasAccess(path, W_OK);
}

std::optional<QByteArray> FileUtilities::extendedAttribute(const QString &path, const QString &name)
{
    if (path.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray attribute = name.toUtf8();
    const ssize_t size = ::getxattr(file.constData(), attribute.constData(), nullptr, 0);
    if (size < 0)
        return std::nullopt;
    QByteArray value(size, Qt::Uninitialized);
    // A value that grew since its size was asked for fails with ERANGE and counts
    // as unreadable, like any other failure.
    const ssize_t read = ::getxattr(file.constData(), attribute.constData(), value.data(), value.size());
    if (read < 0)
        return std::nullopt;
    value.truncate(read);
    return value;
}

QString FileUtilities::userHomeDirectory()
{
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return QString::fromLocal8Bit(entry->pw_dir);
    return QDir::homePath();
}

Result<qint64> FileUtilities::freeSpaceForPath(const QString &path)
{
    QFileInfo existing(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    const QStorageInfo volume(existing.absoluteFilePath());
    if (!volume.isValid() || !volume.isReady() || volume.bytesAvailable() < 0)
        return fileError(
            VolumeInfoError, path, QStringLiteral("The free space for \u201c%1\u201d cannot be found.").arg(path));
    return volume.bytesAvailable();
}

Error FileUtilities::writeFileAtomically(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        return fileError(WriteError, path,
            QStringLiteral("The file \u201c%1\u201d could not be written: %2").arg(path, file.errorString()));
    }
    return {};
}

bool FileUtilities::isInsideFolder(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty())
        return false;
    return canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

Error FileUtilities::createDirectory(const QString &path)
{
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
        return fileError(
            CreateDirectoryError, path, QStringLiteral("The folder \u201c%1\u201d could not be created.").arg(path));
    }
    return {};
}

Result<std::unique_ptr<QTemporaryFile>> FileUtilities::createTemporaryFile(const QString &prefix, const QString &suffix)
{
    auto file = std::make_unique<QTemporaryFile>(temporaryTemplate(prefix, suffix));
    if (!file->open()) {
        return fileError(TemporaryItemError, file->fileTemplate(),
            QStringLiteral("No temporary file could be created: %1").arg(file->errorString()));
    }
    return file;
}

Result<std::unique_ptr<QTemporaryDir>> FileUtilities::createTemporaryDirectory(const QString &prefix)
{
    const QString nameTemplate = temporaryTemplate(prefix, QString());
    auto dir = std::make_unique<QTemporaryDir>(nameTemplate);
    if (!dir->isValid()) {
        return fileError(TemporaryItemError, nameTemplate,
            QStringLiteral("No temporary folder could be created: %1").arg(dir->errorString()));
    }
    return dir;
}

} // namespace platform
