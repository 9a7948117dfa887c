/*
 * Wraps POSIX and Qt file operations: access checks, attributes, atomic writes, syncing, moves,
 * copies and temporary items. Most failures come back as an Error that carries the path, and an
 * empty Error means success. Helpers turn errno into such errors and share the work: writeAll()
 * serves atomic writes, new files and the last fallback of a copy, and copyTree() walks folders
 * for copyItem(). Several operations try a kernel feature first and fall back where the file
 * system lacks it. Nothing is remembered between calls.
 */
#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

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
    // Only the last part of prefix and suffix is used, so neither leads out of the temporary
    // folder: a/b with .png gives b-XXXXXX.png.
    QString name = QFileInfo(prefix).fileName();
    if (name.isEmpty())
        name = QStringLiteral("pixmosa");
    return QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX") + QFileInfo(suffix).fileName();
}

bool hasAccess(const QString &path, int mode)
{
    // access() judges by the real user ID, and the answer holds only for the moment of the call.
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
    // Without a buffer the call returns the size alone. An attribute that exists but is empty
    // gives an empty array, while nullopt stands for one that cannot be read.
    const ssize_t size = ::getxattr(file.constData(), attribute.constData(), nullptr, 0);
    if (size < 0)
        return std::nullopt;
    QByteArray value(size, Qt::Uninitialized);
    // A value that grew since its size was asked for fails with ERANGE and counts
    // as unreadable, like any other failure.
    const ssize_t read = ::getxattr(file.constData(), attribute.constData(), value.data(), value.size());
    if (read < 0)
        return std::nullopt;
    // The value may have shrunk since its size was asked for.
    value.truncate(read);
    return value;
}

QString FileUtilities::userHomeDirectory()
{
    // The password database comes first because QDir::homePath() follows the HOME variable, which
    // the environment can change.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return QString::fromLocal8Bit(entry->pw_dir);
    return QDir::homePath();
}

Result<qint64> FileUtilities::freeSpaceForPath(const QString &path)
{
    QFileInfo existing(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // The path need not exist yet. For /data/a/b where only /data exists, the climb ends at /data
    // and its volume is measured.
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    const QStorageInfo volume(existing.absoluteFilePath());
    if (!volume.isValid() || !volume.isReady() || volume.bytesAvailable() < 0)
        return fileError(
            VolumeInfoError, path, QStringLiteral("The free space for \u201c%1\u201d cannot be found.").arg(path));
    // Leaves out the blocks a file system reserves for the superuser, which an ordinary write
    // could not use.
    return volume.bytesAvailable();
}

namespace {

Error writeFailure(int error, const QString &path)
{
    // A used-up quota counts as a full disk.
    const bool full = error == ENOSPC || error == EDQUOT;
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    Error failure = fileError(full ? FileUtilities::DiskFullError : FileUtilities::WriteError, path,
                              QStringLiteral("The file \u201c%1\u201d could not be written: %2").arg(path, reason));
    // The cause alone, for a message that does not name the file.
    QVariantMap userInfo = failure.userInfo();
    userInfo.insert(kLocalizedFailureReasonKey, reason);
    return Error(failure.domain(), failure.code(), userInfo);
}

// Writes all of data; 0, or the errno of the failure.
int writeAll(int fd, const QByteArray &data)
{
    // write() may take only part of the data, so each round goes on from the first byte not yet
    // written.
    for (qsizetype written = 0; written < data.size();) {
        const ssize_t step = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        // A write that takes nothing yet reports no error is treated as a full disk; otherwise the
        // loop would spin.
        if (step <= 0)
            return step < 0 ? errno : ENOSPC;
        written += step;
    }
    return 0;
}

} // namespace

Error FileUtilities::writeFileAtomically(const QString &path, const QByteArray &data)
{
    // The data goes into a hidden file beside the target, which then takes
    // its name in one step.
    const QFileInfo target(path);
    const QByteArray targetName = QFile::encodeName(path);
    struct stat existing
    {
    };
    // When stat() fails there is no mode to carry over, and the new file keeps 0666 less the
    // umask.
    const bool replaces = ::stat(targetName.constData(), &existing) == 0;
    QByteArray temporary;
    int fd = -1;
    // O_EXCL makes open() fail on a name already in use. Only that failure is worth another random
    // name; any other one ends the loop with its errno intact for the message below.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.'
                                      + QString::number(QRandomGenerator::global()->generate64(), 36));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    // The errno arrives by value, read before close() and unlink() can change it.
    const auto failed = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return writeFailure(error, path);
    };
    if (fd < 0)
        return fileError(WriteError, path,
                         QStringLiteral("The file \u201c%1\u201d could not be written: %2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // The rename puts a new file in the old one's place, so the old permission bits are set by
    // hand: 0640 stays 0640. fchmod() is not cut by the umask, as the mode given to open() is.
    if (replaces && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return failed(errno);
    if (const int error = writeAll(fd, data))
        return failed(error);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(fd) != 0)
        return failed(errno);
    if (::close(fd) != 0) {
        // Linux gives the descriptor up even when close() fails. A second close() in failed()
        // could hit a file that another thread has opened under the same number.
        fd = -1;
        return failed(errno);
    }
    fd = -1;
    // Both names lie in one folder and so on one file system, as rename() requires. Other
    // processes see either the old content or the new.
    if (::rename(temporary.constData(), targetName.constData()) != 0)
        return failed(errno);
    return {};
}

bool FileUtilities::isAtomicWriteTemporary(const QString &fileName)
{
    // ".<name>.<base-36 number>", as writeFileAtomically() names it.
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[0-9a-z]{1,13}$"));
    // Thirteen characters hold any 64-bit number in base 36, as 36^12 is about 4.7e18 and 2^64
    // about 1.8e19. The name .report.txt.1k9z matches; report.txt does not, for want of the
    // leading dot.
    return temporary.match(fileName).hasMatch();
}

Error FileUtilities::writeNewFile(const QString &path, const QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL leaves an existing file as it is and fails with EEXIST, so the unlink() below is
    // reached only for a file created here.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return writeFailure(errno, path);
    int error = writeAll(fd, data);
    // Some file systems report a failed write only on close(). An error from writing itself came
    // first and is kept.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return {};
    ::unlink(name.constData());
    return writeFailure(error, path);
}

Error FileUtilities::shareFile(const QString &existing, const QString &path)
{
    // A hard link is a second name for the same data, so a later write in place through one name
    // shows under both.
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(path).constData()) == 0)
        return {};
    // These errors say that no link can be made here: not supported, too many links, or another
    // volume. Then the content is copied. Others, such as a name already taken, are reported.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV)
        return writeFailure(errno, path);
    QFile source(existing);
    if (!source.open(QIODevice::ReadOnly))
        return writeFailure(ENOENT, existing);
    return writeNewFile(path, source.readAll());
}

Error FileUtilities::syncFiles(const QStringList &paths)
{
    // Every file's write-out starts before the first wait, so that the disk
    // takes them together rather than one flush after another.
    std::vector<int> descriptors;
    descriptors.reserve(size_t(paths.size()));
    Error error;
    for (const QString &path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            // Later paths are not opened after a failure, but the ones opened before it still go
            // through the loop below.
            error = writeFailure(errno, path);
            break;
        }
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        descriptors.push_back(fd);
    }
    // Descriptors were added in path order without gaps, so index i names the same file in both
    // lists. Every one is closed, and the first error is the one returned.
    for (size_t i = 0; i < descriptors.size(); ++i) {
        // sync_file_range() neither waits here nor writes metadata; fdatasync() does both, as far
        // as reading the data back needs it.
        if (::fdatasync(descriptors[i]) != 0 && !error)
            error = writeFailure(errno, paths.at(qsizetype(i)));
        ::close(descriptors[i]);
    }
    return error;
}

namespace {

Error moveError(int error, const QString &from, const QString &to)
{
    // ENOTEMPTY is what a rename onto a folder with content may report, so it counts as an
    // existing item too.
    return fileError(error == EEXIST || error == ENOTEMPTY ? FileUtilities::ItemExistsError : FileUtilities::MoveError,
                     from,
                     QStringLiteral("\u201c%1\u201d could not be moved to \u201c%2\u201d: %3")
                         .arg(from, to, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

Error FileUtilities::moveReplacing(const QString &from, const QString &to)
{
    // An existing file is replaced in one step. Between volumes rename() fails with EXDEV, and no
    // copy is tried.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return moveError(errno, from, to);
    return {};
}

Error FileUtilities::moveWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    constexpr unsigned int kNoReplace = 1; // RENAME_NOREPLACE
    // The kernel checks and moves in one step, so a target that another process creates meanwhile
    // is not overwritten.
    if (::syscall(SYS_renameat2, AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), kNoReplace) == 0)
        return {};
    // EINVAL comes from a file system without this flag, ENOSYS from a kernel without the call.
    // Anything else is a real failure.
    if (errno != EINVAL && errno != ENOSYS)
        return moveError(errno, from, to);
    // A file system that cannot refuse by itself. A file: a hard link fails
    // on an existing name, then the old name goes. A folder cannot be linked;
    // it is moved when nothing is in its place.
    if (!QFileInfo(from).isDir()) {
        if (::link(source.constData(), target.constData()) != 0)
            return moveError(errno, from, to);
        ::unlink(source.constData());
        return {};
    }
    // exists() follows links and is false for a dangling one, which isSymLink() still finds.
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return moveError(EEXIST, from, to);
    if (::rename(source.constData(), target.constData()) != 0)
        return moveError(errno, from, to);
    return {};
}

namespace {

// Errno values are positive, so -1 cannot be mistaken for one.
constexpr int kCopyInKernelUnavailable = -1;

// Copies everything from `in` into `out` with copy_file_range(): 0, the errno
// of the failure, or kCopyInKernelUnavailable when the kernel copied nothing
// because it cannot between these files.
int copyInKernel(int in, int out)
{
    bool copiedAny = false;
    for (;;) {
        // With null offsets both files' own positions advance, so each round goes on where the
        // last one stopped. A round takes at most 1 GiB, and 0 marks the end of the source.
        const ssize_t step = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (step == 0)
            return 0;
        if (step > 0) {
            copiedAny = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
        // The fallback is offered only while nothing has been copied, when both positions are
        // still at the start.
        return unsupported && !copiedAny ? kCopyInKernelUnavailable : errno;
    }
}

Error copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly))
        return fileError(FileUtilities::WriteError, from,
                         QStringLiteral("\u201c%1\u201d could not be read: %2").arg(from, source.errorString()));
    // NewOnly makes the open fail on an existing file instead of emptying it.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fileError(FileUtilities::WriteError, to,
                         QStringLiteral("\u201c%1\u201d could not be created: %2").arg(to, target.errorString()));
    // A file system that shares blocks between files (btrfs, XFS) makes the
    // copy a new file on the same data at once; a later write to either
    // changes that one only. Elsewhere the bytes are copied.
    if (::ioctl(target.handle(), FICLONE, source.handle()) == 0) {
        // The new file was created with default permissions, so each of the three ways of copying
        // sets the source's once the content is there.
        target.setPermissions(source.permissions());
        return {};
    }
    // Elsewhere the kernel copies the bytes without passing them through this
    // process, as cp does; between volumes that cannot, they are read and written.
    if (const int error = copyInKernel(source.handle(), target.handle()); error != kCopyInKernelUnavailable) {
        if (error != 0)
            return writeFailure(error, to);
        target.setPermissions(source.permissions());
        return {};
    }
    // One buffer of 1 MiB serves all rounds; fromRawData() below lends it to writeAll() without a
    // copy.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0)
            return fileError(FileUtilities::WriteError, from,
                             QStringLiteral("\u201c%1\u201d could not be read: %2").arg(from, source.errorString()));
        if (read == 0)
            break;
        // Written straight to the file, so that a volume that runs full
        // answers ENOSPC rather than a short write the buffer hides.
        if (const int error = writeAll(target.handle(), QByteArray::fromRawData(buffer.constData(), read)))
            return writeFailure(error, to);
    }
    target.setPermissions(source.permissions());
    return {};
}

Error copyTree(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    // Asked before isDir(), which follows links: a link to a parent folder would otherwise be
    // walked without end. Links are left out of the copy and do not count as an error.
    if (info.isSymLink())
        return {};
    if (!info.isDir())
        return copyFile(from, to);
    if (!QDir().mkdir(to))
        return fileError(FileUtilities::CreateDirectoryError, to,
                         QStringLiteral("The folder \u201c%1\u201d could not be created.").arg(to));
    // Without Hidden, names that start with a dot would be missing from the copy.
    const QStringList entries
        = QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // The first error ends the walk at every level. What was copied until then is left for
        // copyItem() to remove.
        if (Error error = copyTree(from + QLatin1Char('/') + entry, to + QLatin1Char('/') + entry))
            return error;
    }
    return {};
}

} // namespace

Error FileUtilities::copyItem(const QString &from, const QString &to)
{
    // This must come first: the cleanup below removes whatever stands at the target, which would
    // otherwise include an item from before the call.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return moveError(EEXIST, from, to);
    Error error = copyTree(from, to);
    if (error) {
        if (QFileInfo(to).isDir())
            QDir(to).removeRecursively();
        else
            QFile::remove(to);
    }
    return error;
}

void FileUtilities::removeItem(const QString &path)
{
    const QFileInfo info(path);
    // For a link to a folder only the link is removed, not what the folder holds.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

Error FileUtilities::setExtendedAttribute(const QString &path, const QString &name, const QByteArray &value)
{
    // Flags of 0 create the attribute or replace its value.
    if (::setxattr(QFile::encodeName(path).constData(), name.toUtf8().constData(), value.constData(),
                   size_t(value.size()), 0)
        != 0) {
        return fileError(WriteError, path,
                         QStringLiteral("The attribute %1 of \u201c%2\u201d could not be set: %3")
                             .arg(name, path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    return {};
}

bool FileUtilities::isInsideFolder(const QString &path, const QString &folder)
{
    // Canonical paths have links and .. resolved, so the comparison goes by the real location.
    // They are empty for items that do not exist, which then count as outside.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty())
        return false;
    // The added slash keeps /a/bc from passing as inside /a/b. The folder itself is not inside
    // itself either.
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

bool FileUtilities::claimDirectory(const QString &path)
{
    const QFileInfo info(path);
    // mkpath() accepts parents that exist, but mkdir() fails on an existing folder. Of several
    // callers racing for one path, only the one that created it gets true.
    return QDir().mkpath(info.absolutePath()) && QDir().mkdir(info.absoluteFilePath());
}

Result<std::unique_ptr<QTemporaryFile>> FileUtilities::createTemporaryFile(const QString &prefix, const QString &suffix)
{
    auto file = std::make_unique<QTemporaryFile>(temporaryTemplate(prefix, suffix));
    // open() is what creates the file, under its final name. It is returned open, and by default
    // QTemporaryFile deletes it when destroyed, so the caller must keep the object as long as the
    // file is needed.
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
    // The constructor has already created the folder, and isValid() tells whether that worked. By
    // default the folder goes with the object.
    if (!dir->isValid()) {
        return fileError(TemporaryItemError, nameTemplate,
                         QStringLiteral("No temporary folder could be created: %1").arg(dir->errorString()));
    }
    return dir;
}

} // namespace platform
