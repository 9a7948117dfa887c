#pragma once

#include "platform/foundation/Error.h"
#include "platform/network/SftpConnection.h"

#include <libssh2.h>

namespace platform {

// The check of a server's key against OpenSSH's known hosts file, and the
// line that records a host the user trusts.
class SshKnownHostsFile
{
public:
    enum class Status { Match,
                        Unknown,
                        Changed };
    struct Check
    {
        Status status = Status::Unknown;
        SshHostKey shown;
        QString knownFingerprint; // of the key on record, when it changed
    };

    SshKnownHostsFile(LIBSSH2_SESSION *session, QString path);
    ~SshKnownHostsFile();
    SshKnownHostsFile(const SshKnownHostsFile &) = delete;
    SshKnownHostsFile &operator=(const SshKnownHostsFile &) = delete;

    // The session's host key against the file's lines for host and port.
    Result<Check> check(const QString &host, int port);
    // Appends one line for host and port with the session's key.
    Error trust(const QString &host, int port);

    // "SHA256:" and the unpadded Base64 of the digest, as OpenSSH shows it.
    static QString fingerprintOf(const QByteArray &digest);

private:
    Error sessionError(const QString &what) const;

    LIBSSH2_SESSION *mSession;
    const QString mPath;
    LIBSSH2_KNOWNHOSTS *mHosts;
};

} // namespace platform
