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
                        Changed,
                        Revoked };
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
    // Takes the file's lines one by one: a line libssh2 cannot read (an
    // option, a certificate authority, a damaged line) is skipped and logged,
    // so that it refuses no other host; the keys of "@revoked" lines are kept
    // apart. False when the file exists but cannot be read.
    bool readFile();

    LIBSSH2_SESSION *mSession;
    const QString mPath;
    LIBSSH2_KNOWNHOSTS *mHosts;
    // The key blobs of the "@revoked" lines.
    QList<QByteArray> mRevokedKeys;
};

} // namespace platform
