#pragma once

#include "platform/foundation/Error.h"
#include "platform/ipc/UniqueFd.h"

#include <QByteArray>
#include <QString>

struct stat;

namespace platform {

// The folder of the link's sockets, "$XDG_RUNTIME_DIR/pixmosa": created with mode
// 0700 and refused when it is not a folder, belongs to another user or is open to
// group or others. A LinkFolder holds the folder open, and every socket address it
// hands out goes through that descriptor ("/proc/self/fd/<fd>/<file>"), so the
// folder that was checked is the one used and long runtime paths still fit a
// socket address.
class LinkFolder
{
public:
    static inline const QString kFolderName = QStringLiteral("pixmosa");

    // A listening socket and the lock that makes its registrant the owner of the name.
    struct Listener
    {
        UniqueFd socket;
        UniqueFd lock;
    };

    static Result<LinkFolder> open();

    // A null error when a folder with this status may hold the sockets of user
    // (a user id of the system).
    static Error checkFolderStatus(const struct stat &status, quint32 user);

    QString path() const { return mPath; }

    // A blocking stream socket connected to the name's socket file; the peer is not
    // checked here. NotRegistered when nobody listens under the name.
    Result<UniqueFd> connectSocket(const QString &name) const;

    // A non-blocking listening socket under the name. The name's lock file is held
    // for as long as the listener lives; a name whose lock is held, or whose socket
    // still answers, is refused (NameInUse); a socket file left by a dead
    // registrant is replaced; any other file in the way is refused.
    Result<Listener> listen(const QString &name) const;

    // Removes the name's socket file; only its registrant calls this.
    void removeSocket(const QString &name) const;

private:
    LinkFolder(QString path, UniqueFd fd) : mPath(std::move(path)), mFd(std::move(fd)) {}

    QByteArray socketAddress(const QString &name) const;
    bool socketAnswers(const QString &name) const;
    Error claimName(const QString &name) const;

    QString mPath;
    UniqueFd mFd;
};

} // namespace platform
