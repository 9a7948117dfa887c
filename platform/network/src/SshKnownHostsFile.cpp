/*
 * Compares the key a server showed in the handshake with an OpenSSH known hosts file, and appends
 * a line for a host that was accepted. check() loads the file into libssh2's collection and keeps
 * revoked keys in a list of their own, which it consults first. trust() adds the session's key to
 * the same collection and writes out that one entry, so existing lines stay as they are. Both need
 * a session whose handshake is done.
 */
#include "SshKnownHostsFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcKnownHosts, "pixmosa.platform.sftp.knownhosts")

namespace platform {

namespace {

const QByteArray kRevokedMarker = QByteArrayLiteral("@revoked");

struct KeyKind
{
    int hostKeyType;
    int knownHostMask;
    const char *name;
};

// Ties the key type a session reports to the bit the known hosts functions expect and to the name
// shown to the user. A type without a row here can be neither checked nor recorded: check() and
// trust() both fail.
constexpr KeyKind kKeyKinds[] = {
    { LIBSSH2_HOSTKEY_TYPE_RSA, LIBSSH2_KNOWNHOST_KEY_SSHRSA, "RSA" },
    { LIBSSH2_HOSTKEY_TYPE_DSS, LIBSSH2_KNOWNHOST_KEY_SSHDSS, "DSA" },
    { LIBSSH2_HOSTKEY_TYPE_ECDSA_256, LIBSSH2_KNOWNHOST_KEY_ECDSA_256, "ECDSA" },
    { LIBSSH2_HOSTKEY_TYPE_ECDSA_384, LIBSSH2_KNOWNHOST_KEY_ECDSA_384, "ECDSA" },
    { LIBSSH2_HOSTKEY_TYPE_ECDSA_521, LIBSSH2_KNOWNHOST_KEY_ECDSA_521, "ECDSA" },
    { LIBSSH2_HOSTKEY_TYPE_ED25519, LIBSSH2_KNOWNHOST_KEY_ED25519, "ED25519" },
};

const KeyKind *kindOf(int hostKeyType)
{
    for (const KeyKind &kind : kKeyKinds) {
        if (kind.hostKeyType == hostKeyType)
            return &kind;
    }
    return nullptr;
}

// How OpenSSH names a host on another port than 22.
QByteArray recordedName(const QString &host, int port)
{
    // "nas" on port 22 stays "nas"; on port 2222 it becomes "[nas]:2222".
    return port == 22 ? host.toUtf8() : QStringLiteral("[%1]:%2").arg(host).arg(port).toUtf8();
}

Error appendLine(const QString &path, QByteArray line)
{
    const QFileInfo file(path);
    if (!file.dir().exists()) {
        // Only a folder made here gets mode 0700; one that exists keeps its permissions.
        if (!QDir().mkpath(file.absolutePath()) || ::chmod(QFile::encodeName(file.absolutePath()).constData(), 0700) != 0)
            return Error::make(kSftpConnectionErrorDomain, errno, QStringLiteral("The folder of %1 cannot be made.").arg(path));
    }
    // O_APPEND puts the line at the end even if another program has added to the file meanwhile.
    // The mode 0600 applies only when the file is created.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Error::make(kSftpConnectionErrorDomain, errno, QStringLiteral("%1 cannot be written.").arg(path));
    // A last line without its end gets one, so that the new line stands alone.
    if (file.size() > 0) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.seek(file.size() - 1) && existing.read(1) != "\n")
            line.prepend('\n');
    }
    if (!line.endsWith('\n'))
        line.append('\n');
    // The line goes out in one call, with the newline put before it if there is one; a shorter
    // write counts as a failure.
    const bool written = ::write(fd, line.constData(), size_t(line.size())) == line.size();
    ::close(fd);
    return written ? Error() : Error::make(kSftpConnectionErrorDomain, EIO, QStringLiteral("%1 cannot be written.").arg(path));
}

} // namespace

SshKnownHostsFile::SshKnownHostsFile(LIBSSH2_SESSION *session, QString path)
    : mSession(session), mPath(std::move(path)), mHosts(libssh2_knownhost_init(session))
{
}

SshKnownHostsFile::~SshKnownHostsFile()
{
    if (mHosts)
        libssh2_knownhost_free(mHosts);
}

QString SshKnownHostsFile::fingerprintOf(const QByteArray &digest)
{
    return QStringLiteral("SHA256:") + QString::fromLatin1(digest.toBase64(QByteArray::OmitTrailingEquals));
}

Error SshKnownHostsFile::sessionError(const QString &what) const
{
    char *message = nullptr;
    const int code = libssh2_session_last_error(mSession, &message, nullptr, 0);
    return Error::make(kLibssh2ErrorDomain, code, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(message)));
}

Result<SshKnownHostsFile::Check> SshKnownHostsFile::check(const QString &host, int port)
{
    size_t length = 0;
    int type = 0;
    const char *key = libssh2_session_hostkey(mSession, &length, &type);
    const KeyKind *kind = kindOf(type);
    const char *digest = libssh2_hostkey_hash(mSession, LIBSSH2_HOSTKEY_HASH_SHA256);
    if (!mHosts || !key || !kind || !digest)
        return sessionError(QStringLiteral("The server's key cannot be checked"));
    // A file that does not exist reads as empty, which leaves the host unknown rather than failing
    // the check.
    if (!readFile())
        return sessionError(QStringLiteral("%1 cannot be read").arg(mPath));

    Check result;
    // The digest is 32 raw bytes that may contain zeros, so its length is given.
    result.shown = { host, port, QString::fromLatin1(kind->name), fingerprintOf(QByteArray(digest, 32)) };
    // Comes before the lookup, so that a revoked key is refused even when another line lists it
    // for this host.
    if (mRevokedKeys.contains(QByteArray(key, qsizetype(length)))) {
        result.status = Status::Revoked;
        return result;
    }
    struct libssh2_knownhost *found = nullptr;
    // The plain host and the port go in separately, because libssh2 builds the bracketed name
    // itself. The flags describe what is passed in, a readable name and a raw key; hashed names in
    // the file are still found.
    const int answer = libssh2_knownhost_checkp(mHosts, host.toUtf8().constData(), port, key, length,
                                                LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW, &found);
    switch (answer) {
    case LIBSSH2_KNOWNHOST_CHECK_MATCH:
        result.status = Status::Match;
        return result;
    case LIBSSH2_KNOWNHOST_CHECK_NOTFOUND:
        result.status = Status::Unknown;
        return result;
    case LIBSSH2_KNOWNHOST_CHECK_MISMATCH:
        result.status = Status::Changed;
        // The stored key is Base64 text; it is decoded and hashed so that both fingerprints in the
        // message have the same form.
        if (found && found->key)
            result.knownFingerprint = fingerprintOf(QCryptographicHash::hash(QByteArray::fromBase64(found->key), QCryptographicHash::Sha256));
        return result;
    default:
        return sessionError(QStringLiteral("The server's key cannot be checked"));
    }
}

bool SshKnownHostsFile::readFile()
{
    QFile file(mPath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    int number = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith(QByteArray(kRevokedMarker + ' '))) {
            // "@revoked" hosts key-type key [comment]: the key is never taken, for any host.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // "@revoked * ssh-ed25519 AAAA" splits into four fields, the key being the one at
            // index 3.
            if (fields.size() >= 4)
                mRevokedKeys.append(QByteArray::fromBase64(fields[3]));
            continue;
        }
        if (line.startsWith('@') || libssh2_knownhost_readline(mHosts, line.constData(), size_t(line.size()), LIBSSH2_KNOWNHOST_FILE_OPENSSH) != 0)
            qCWarning(lcKnownHosts).noquote() << "line" << number << "of" << mPath << "cannot be read and is left out";
    }
    return true;
}

Error SshKnownHostsFile::trust(const QString &host, int port)
{
    size_t length = 0;
    int type = 0;
    const char *key = libssh2_session_hostkey(mSession, &length, &type);
    const KeyKind *kind = kindOf(type);
    if (!key || !kind)
        return sessionError(QStringLiteral("The server's key cannot be recorded"));
    struct libssh2_knownhost *entry = nullptr;
    const QByteArray name = recordedName(host, port);
    // The key type bit lets libssh2 write the type's name into the line. No salt is passed, since
    // the host name is stored readable.
    if (libssh2_knownhost_addc(mHosts, name.constData(), nullptr, key, length, nullptr, 0,
                               LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | kind->knownHostMask, &entry)
        != 0)
        return sessionError(QStringLiteral("The server's key cannot be recorded"));
    // A line that does not fit makes the call fail instead of being cut, so no partial key reaches
    // the file.
    QByteArray line(4096, '\0');
    size_t lineLength = 0;
    if (libssh2_knownhost_writeline(mHosts, entry, line.data(), size_t(line.size()), &lineLength, LIBSSH2_KNOWNHOST_FILE_OPENSSH) != 0)
        return sessionError(QStringLiteral("The server's key cannot be recorded"));
    line.truncate(qsizetype(lineLength));
    return appendLine(mPath, line);
}

} // namespace platform
