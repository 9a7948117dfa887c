#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

struct SftpSession;

// The errors of an SFTP connection: libssh2's (its code and message), the
// SFTP status of a refused file operation, the server's disconnect reason,
// and the connection's own (the host's identity).
inline const QString kLibssh2ErrorDomain = QStringLiteral("org.libssh2.libssh2");
inline const QString kLibssh2SftpErrorDomain = QStringLiteral("org.libssh2.libssh2.sftp");
inline const QString kSshDisconnectErrorDomain = QStringLiteral("org.ietf.SSH.disconnect");
inline const QString kSftpConnectionErrorDomain = QStringLiteral("pixmosa.platform.SftpConnection");
enum SftpConnectionErrorCode : qint64 {
    kSshHostRefusedCode = 20,      // the user did not trust a host that was not known
    kSshHostKeyChangedCode = 21,   // the host shows another key than the one known for it
    kSshNoPasswordPromptCode = 22, // keyboard-interactive sign-in asked for something else than the password
    kSftpStoppedCode = 23,         // the upload was stopped by its caller
    kSshHostKeyRevokedCode = 24,   // the host shows a key its known hosts file marks as revoked
    kSftpSourceMissingCode = -550, // the local file to upload cannot be read
};
// The user info of the host key errors: the server's name, the key it showed
// and the one known for it ("SHA256:" and unpadded Base64, as OpenSSH shows them).
inline const QString kSshHostNameKey = QStringLiteral("Host");
inline const QString kSshFingerprintKey = QStringLiteral("Fingerprint");
inline const QString kSshKnownFingerprintKey = QStringLiteral("KnownFingerprint");
// A refused sign-in: libssh2's message followed by this and the user name is
// the domain, the code is kSshSignInRefusedCode.
inline const QString kSshForUserSuffix = QStringLiteral(" for user: ");
inline constexpr qint64 kSshSignInRefusedCode = 1;

struct SftpServer
{
    QString host;
    int port = 22;
    QString user;
    QByteArray password;
    // OpenSSH's known hosts file; a missing one is empty.
    QString knownHostsFile;
};

// A server's key as the user is asked about it.
struct SshHostKey
{
    QString host;
    int port = 22;
    QString type;        // "ED25519", "RSA", "ECDSA", "DSA"
    QString fingerprint; // "SHA256:…"
};

struct SftpEntry
{
    QString name;
    enum class Type { File,
                      Directory,
                      Link,
                      Other } type
        = Type::File;
    bool operator==(const SftpEntry &) const = default;
};

// One SSH connection with its SFTP channel (libssh2 over OpenSSL), blocking,
// for one thread at a time. Opening checks the server's key against the known
// hosts file: a known key goes on, a changed key is refused, an unknown host is
// put to the caller, whose yes appends one line for it to the file (creating
// the folder 0700 and the file 0600), leaving every other line as it was. The
// password goes to the "password" method, or to keyboard-interactive prompts
// that ask for a password, never to anything else.
class SftpConnection
{
public:
    using HostDecision = std::function<bool(const SshHostKey &key)>;
    // Written, of total bytes; false stops the upload.
    using Progress = std::function<bool(qint64 written, qint64 total)>;

    static Result<std::unique_ptr<SftpConnection>> open(const SftpServer &server, const HostDecision &decide);
    ~SftpConnection();
    SftpConnection(const SftpConnection &) = delete;
    SftpConnection &operator=(const SftpConnection &) = delete;

    // The server's absolute form of path ("." the login folder).
    Result<QString> realPath(const QString &path);
    // The folder's entries without "." and "..", in the server's order.
    Result<QList<SftpEntry>> list(const QString &folder);
    Error makeDirectory(const QString &path, int mode = 0755);
    // Writes the local file to remotePath, created or truncated with mode.
    Error upload(const QString &localFile, const QString &remotePath, int mode, const Progress &progress);

    // libssh2's tear-down, once for the process, when the program ends (after
    // every connection): it is set up with the first connection, so that a
    // program that never connects never loads it.
    static void finishLibrary();

private:
    explicit SftpConnection(std::unique_ptr<SftpSession> session);

    static void initialiseLibrary();

    std::unique_ptr<SftpSession> mSession;
};

} // namespace platform
