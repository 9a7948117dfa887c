/*
 * Keeps a private per-user folder in the runtime directory as the meeting place where programs
 * register and look up Unix sockets by name. Opening it checks the folder's type, owner and mode,
 * then holds a descriptor through which the later socket, lock and removal calls reach it.
 * Registering a name has a fixed order: take the name's lock, clear a stale socket file, bind,
 * listen. Connecting takes no lock and learns from the kernel's answer whether somebody listens
 * behind the socket file.
 */
#include "platform/ipc/LinkFolder.h"

#include "SystemErrorText.h"

#include "platform/ipc/ConnectionName.h"
#include "platform/ipc/LinkError.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcLinkFolder, "pixmosa.platform.ipc")

constexpr int kListenBacklog = 16;

Error systemError(const QString &what)
{
    return linkError(LinkErrorCode::SystemError, what + QStringLiteral(": ") + lastSystemError());
}

// The address always fits: the folder is reached through its descriptor and the
// name's length is bounded (kMaximumConnectionNameLength).
sockaddr_un unixAddress(const QByteArray &path)
{
    // Zeroing the structure supplies the terminating zero, since only the path's own bytes are
    // copied in. The strict comparison below keeps one byte free for it.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    Q_ASSERT(size_t(path.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

} // namespace

Result<LinkFolder> LinkFolder::open()
{
    // A session without XDG_RUNTIME_DIR (su, some remote logins) gets the
    // private folder Qt makes under the temporary folder, of this user and
    // closed to others, so that both programs still meet.
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.startsWith('/'))
        runtime = QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    // Qt gives an empty location when it has none to offer, and that lacks the leading slash too.
    if (!runtime.startsWith('/')) {
        return linkError(LinkErrorCode::UnsafeFolder,
                         QStringLiteral("there is no private runtime folder for the link (XDG_RUNTIME_DIR)"));
    }
    const QByteArray path = runtime + '/' + QFile::encodeName(kFolderName);
    const QString displayPath = QFile::decodeName(path);
    // A umask can only take bits away from 0700, so a new folder never starts out open to others.
    // EEXIST is accepted here because whatever already has the name is examined below.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return systemError(QStringLiteral("cannot create the link folder %1").arg(displayPath));
    // O_NOFOLLOW refuses a symbolic link in the folder's place. The checks that follow use this
    // descriptor and not the path, so they judge the very folder that is kept, even if the path is
    // renamed meanwhile.
    UniqueFd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isValid()) {
        return linkError(LinkErrorCode::UnsafeFolder,
                         QStringLiteral("cannot open the link folder %1: %2").arg(displayPath, lastSystemError()));
    }
    struct stat status = {};
    if (::fstat(fd.get(), &status) != 0)
        return systemError(QStringLiteral("cannot read the link folder %1").arg(displayPath));
    if (const Error refusal = checkFolderStatus(status, ::geteuid())) {
        return linkError(LinkErrorCode::UnsafeFolder, QStringLiteral("the link folder %1 is refused: %2").arg(displayPath, refusal.localizedDescription()));
    }
    return LinkFolder(displayPath, std::move(fd));
}

Error LinkFolder::checkFolderStatus(const struct stat &status, quint32 user)
{
    if (!S_ISDIR(status.st_mode))
        return linkError(LinkErrorCode::UnsafeFolder, QStringLiteral("it is not a folder"));
    if (status.st_uid != user)
        return linkError(LinkErrorCode::UnsafeFolder, QStringLiteral("it belongs to user %1").arg(status.st_uid));
    // No bit for group or others may be set: 0700 & 077 is 0 and passes, while 0750 & 077 is 050
    // and is refused. The message prints the mode as four octal digits, such as 0750.
    if ((status.st_mode & 077) != 0) {
        return linkError(LinkErrorCode::UnsafeFolder, QStringLiteral("it is open to other users (mode %1)").arg(status.st_mode & 0777, 4, 8, QLatin1Char('0')));
    }
    return {};
}

// With descriptor 7 the result starts with /proc/self/fd/7/ and ends with the socket's file name.
// Its length therefore does not depend on how deep the runtime folder lies, which matters because
// sun_path is a short fixed array.
QByteArray LinkFolder::socketAddress(const QString &name) const
{
    return "/proc/self/fd/" + QByteArray::number(mFd.get()) + '/' + QFile::encodeName(socketFileName(name));
}

Result<UniqueFd> LinkFolder::connectSocket(const QString &name) const
{
    if (Error invalid = validateConnectionName(name))
        return invalid;
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.isValid())
        return systemError(QStringLiteral("cannot create a socket"));
    const sockaddr_un address = unixAddress(socketAddress(name));
    if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        // ENOENT means there is no socket file, ECONNREFUSED that a file is there but nobody
        // listens on it. To a caller both mean that the name is not registered.
        if (errno == ENOENT || errno == ECONNREFUSED) {
            return linkError(LinkErrorCode::NotRegistered,
                             QStringLiteral("no program is registered under %1").arg(name));
        }
        return systemError(QStringLiteral("cannot connect to %1").arg(name));
    }
    return socket;
}

Result<LinkFolder::Listener> LinkFolder::listen(const QString &name) const
{
    if (Error invalid = validateConnectionName(name))
        return invalid;
    // The lock has a file of its own, since the socket file is removed and made anew while the
    // lock is held.
    UniqueFd lock(::openat(mFd.get(), QFile::encodeName(lockFileName(name)).constData(),
                           O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock.isValid())
        return systemError(QStringLiteral("cannot open the lock of %1").arg(name));
    // The lock belongs to the open file, so the kernel drops it when the last descriptor closes,
    // also when the program crashes. LOCK_NB makes a second registrant fail at once instead of
    // waiting.
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return linkError(LinkErrorCode::NameInUse, QStringLiteral("another program is registered under %1").arg(name));
        return systemError(QStringLiteral("cannot lock %1").arg(name));
    }
    // This has to come before bind(), which fails if the file exists, and under the lock, so that
    // two registrants cannot both clear the same name.
    if (Error taken = claimName(name))
        return taken;
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.isValid())
        return systemError(QStringLiteral("cannot create a socket"));
    const sockaddr_un address = unixAddress(socketAddress(name));
    if (::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return systemError(QStringLiteral("cannot create the socket of %1").arg(name));
    // The socket file exists from bind() on, so a failure here has to remove it. Until listen()
    // succeeds, a connecting program is refused and gets NotRegistered.
    if (::listen(socket.get(), kListenBacklog) != 0) {
        removeSocket(name);
        return systemError(QStringLiteral("cannot listen under %1").arg(name));
    }
    // The lock travels with the socket: the name stays claimed for as long as the caller keeps the
    // lock's descriptor open.
    return Listener { std::move(socket), std::move(lock) };
}

// With the name's lock held: clears the way for a new socket file, or says what is in it.
Error LinkFolder::claimName(const QString &name) const
{
    const QByteArray file = QFile::encodeName(socketFileName(name));
    struct stat status = {};
    if (::fstatat(mFd.get(), file.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return {};
        return systemError(QStringLiteral("cannot look at the socket of %1").arg(name));
    }
    if (!S_ISSOCK(status.st_mode)) {
        return linkError(LinkErrorCode::NameInUse,
                         QStringLiteral("a file that is not a socket is in the way of %1").arg(name));
    }
    // A registrant that does not hold the lock but still listens keeps the name.
    if (socketAnswers(name))
        return linkError(LinkErrorCode::NameInUse, QStringLiteral("a live program is registered under %1").arg(name));
    qCInfo(lcLinkFolder) << "replacing the stale socket of" << name;
    if (::unlinkat(mFd.get(), file.constData(), 0) != 0 && errno != ENOENT)
        return systemError(QStringLiteral("cannot remove the stale socket of %1").arg(name));
    return {};
}

// Asks by really connecting. The connection is dropped as soon as the answer is known, so a live
// listener sees a client that comes and leaves without sending anything.
bool LinkFolder::socketAnswers(const QString &name) const
{
    return connectSocket(name).ok();
}

void LinkFolder::removeSocket(const QString &name) const
{
    if (::unlinkat(mFd.get(), QFile::encodeName(socketFileName(name)).constData(), 0) != 0 && errno != ENOENT)
        qCWarning(lcLinkFolder) << "cannot remove the socket of" << name << ":" << lastSystemError();
}

} // namespace platform
