/*
 * Opens an SSH connection to a server and lists folders, resolves paths, makes folders and uploads
 * files over its SFTP channel. open() keeps a fixed order: socket, handshake, host key check,
 * password, SFTP channel, so that the password is sent after the host was accepted. SftpSession
 * owns what one connection holds, and libssh2's callbacks reach it through the session's abstract
 * pointer. Its error() reads libssh2's last error, so it has to run before another libssh2 call
 * replaces that.
 */
#include "platform/network/SftpConnection.h"

#include "SshKnownHostsFile.h"

#include <QFile>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <atomic>
#include <mutex>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kUrlErrorDomain = QStringLiteral("NSURLErrorDomain");
constexpr int kConnectTimeoutMs = 10000;
constexpr long kOperationTimeoutMs = 30000;
constexpr qint64 kUploadChunk = 8 * 1024 * 1024;

// Whether libssh2 was set up, by the first connection.
std::once_flag sshLibraryInitialised;
std::atomic_bool sshLibraryUp = false;

// Connects a TCP socket to the host's first address that answers, waiting at
// most the time-out for each.
Result<int> connectedSocket(const QString &host, int port)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int resolved = ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found);
    if (resolved != 0 || !found)
        return Error::make(kUrlErrorDomain, -1003, QStringLiteral("Cannot find host"));
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
    // Addresses are tried in the order getaddrinfo gave them, IPv6 and IPv4 alike. Three silent
    // addresses take up to 30 seconds together before the host counts as unreachable.
    for (const addrinfo *address = found; address; address = address->ai_next) {
        // Non-blocking, so that connect() returns at once with EINPROGRESS and poll() below sets
        // the limit instead of the system's own, longer wait.
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
        if (fd < 0)
            continue;
        int problem = ::connect(fd, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
        if (problem == EINPROGRESS) {
            pollfd waiting { fd, POLLOUT, 0 };
            socklen_t size = sizeof problem;
            // A writable socket has finished connecting, but not necessarily well: SO_ERROR holds
            // the outcome, 0 for success or for instance ECONNREFUSED. A poll() that ran out or
            // failed counts as ETIMEDOUT.
            problem = ::poll(&waiting, 1, kConnectTimeoutMs) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &problem, &size) == 0 ? problem : ETIMEDOUT;
        }
        // The caller gets a blocking socket again. If the flag cannot be cleared, this socket is
        // closed and the next address is tried.
        if (problem == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
            return fd;
        ::close(fd);
    }
    return Error::make(kUrlErrorDomain, -1004, QStringLiteral("Cannot connect to host"));
}

} // namespace

// One libssh2 session, its socket and its SFTP channel.
struct SftpSession
{
    // The order matters: closing the channel and sending the disconnect message both still need
    // the socket. Each part is tested first, because open() also drops sessions that got only part
    // of the way.
    ~SftpSession()
    {
        if (sftp)
            libssh2_sftp_shutdown(sftp);
        if (ssh) {
            libssh2_session_disconnect_ex(ssh, SSH_DISCONNECT_BY_APPLICATION, "Normal Shutdown, Thank you", "");
            libssh2_session_free(ssh);
        }
        if (socket >= 0)
            ::close(socket);
    }

    // The last failure of libssh2, a disconnect the server sent first.
    Error error(const QString &path = {}) const
    {
        // The server's own reason says more than the socket failure libssh2 reports after it, so
        // it wins for the rest of the session.
        if (disconnected)
            return disconnected;
        char *message = nullptr;
        const int code = libssh2_session_last_error(ssh, &message, nullptr, 0);
        QVariantMap info { { kLocalizedDescriptionKey, QString::fromUtf8(message) } };
        if (!path.isEmpty())
            info.insert(kFilePathErrorKey, path);
        // This code means that the server answered with an SFTP status, which libssh2 keeps apart.
        // With permission denied, status 3, the result has code 3 in the SFTP domain and wraps the
        // libssh2 error.
        if (code == LIBSSH2_ERROR_SFTP_PROTOCOL && sftp) {
            // Wrapped before the description is replaced below, so the inner error keeps libssh2's
            // own text.
            info.insert(kUnderlyingErrorKey, QVariant::fromValue(Error(kLibssh2ErrorDomain, code, info)));
            const auto status = qint64(libssh2_sftp_last_error(sftp));
            info.insert(kLocalizedDescriptionKey, QStringLiteral("The server refused %1 (SFTP status %2).").arg(path).arg(status));
            return Error(kLibssh2SftpErrorDomain, status, info);
        }
        return Error(kLibssh2ErrorDomain, code, info);
    }

    int socket = -1;
    LIBSSH2_SESSION *ssh = nullptr;
    LIBSSH2_SFTP *sftp = nullptr;
    QByteArray password;
    // Set by answerPrompts() and read by signIn(), which can then tell an unanswered prompt from a
    // wrong password.
    bool refusedPrompt = false;
    Error disconnected;
};

namespace {

// The abstract pointer is the SftpSession given to libssh2_session_init_ex(), so that object must
// keep its address while the session lives. Moving the unique_ptr that holds it does not change
// the address.
void onDisconnect(LIBSSH2_SESSION *, int reason, const char *message, int messageLength, const char *language, int languageLength, void **abstract)
{
    auto *session = static_cast<SftpSession *>(*abstract);
    session->disconnected = Error(kSshDisconnectErrorDomain, reason,
                                  { { kLocalizedDescriptionKey, QString::fromUtf8(message, messageLength) },
                                    { QStringLiteral("language"), QString::fromUtf8(language, languageLength) } });
}

// Keyboard-interactive sign-in: only a prompt that asks for the password gets it.
void answerPrompts(const char *, int, const char *, int, int count, const LIBSSH2_USERAUTH_KBDINT_PROMPT *prompts,
                   LIBSSH2_USERAUTH_KBDINT_RESPONSE *responses, void **abstract)
{
    auto *session = static_cast<SftpSession *>(*abstract);
    for (int index = 0; index < count; ++index) {
        const QString prompt = QString::fromUtf8(reinterpret_cast<const char *>(prompts[index].text), int(prompts[index].length));
        // "Password: " is answered; "Verification code: " gets no text and sets the flag, so the
        // password is not sent in reply to another question.
        if (!prompt.contains(QLatin1String("password"), Qt::CaseInsensitive)) {
            session->refusedPrompt = true;
            continue;
        }
        // Allocated with malloc() because libssh2 frees the answers itself, with free() as long as
        // the session was made without allocators of its own. A password of 6 bytes takes 7 with
        // its terminator, and the length given is 6.
        responses[index].text = static_cast<char *>(::malloc(size_t(session->password.size()) + 1));
        if (!responses[index].text)
            continue;
        ::memcpy(responses[index].text, session->password.constData(), size_t(session->password.size()) + 1);
        responses[index].length = unsigned(session->password.size());
    }
}

// An empty Error means go on. A known key passes silently, a changed or revoked one fails without
// asking, and only an unknown host is put to the caller's decision.
Error checkHostKey(SftpSession &session, const SftpServer &server, const SftpConnection::HostDecision &decide)
{
    SshKnownHostsFile knownHosts(session.ssh, server.knownHostsFile);
    const auto checked = knownHosts.check(server.host, server.port);
    if (!checked)
        return checked.error();
    const SshHostKey &shown = checked->shown;
    switch (checked->status) {
    case SshKnownHostsFile::Status::Match:
        return {};
    case SshKnownHostsFile::Status::Changed:
        return Error(kSftpConnectionErrorDomain, kSshHostKeyChangedCode,
                     { { kLocalizedDescriptionKey,
                         QStringLiteral("The identity of %1 has changed: it shows the %2 key %3, where %4 was known. "
                                        "Nothing was sent to it. If the server was set up again, remove its line from %5.")
                             .arg(shown.host, shown.type, shown.fingerprint, checked->knownFingerprint, server.knownHostsFile) },
                       { kSshHostNameKey, shown.host },
                       { kSshFingerprintKey, shown.fingerprint },
                       { kSshKnownFingerprintKey, checked->knownFingerprint } });
    case SshKnownHostsFile::Status::Revoked:
        return Error(kSftpConnectionErrorDomain, kSshHostKeyRevokedCode,
                     { { kLocalizedDescriptionKey,
                         QStringLiteral("%1 shows the %2 key %3, which %4 marks as revoked. Nothing was sent to it.")
                             .arg(shown.host, shown.type, shown.fingerprint, server.knownHostsFile) },
                       { kSshHostNameKey, shown.host },
                       { kSshFingerprintKey, shown.fingerprint } });
    case SshKnownHostsFile::Status::Unknown:
        break;
    }
    // Without a callback nobody can vouch for the host, which counts as a refusal.
    if (!decide || !decide(shown))
        return Error(kSftpConnectionErrorDomain, kSshHostRefusedCode,
                     { { kLocalizedDescriptionKey, QStringLiteral("%1 was not trusted, so no connection was made.").arg(shown.host) },
                       { kSshHostNameKey, shown.host },
                       { kSshFingerprintKey, shown.fingerprint } });
    // An accepted key is recorded before the sign-in; if it cannot be written, the connection
    // fails.
    return knownHosts.trust(server.host, server.port);
}

Error signIn(SftpSession &session, const SftpServer &server)
{
    const QByteArray user = server.user.toUtf8();
    const char *methods = libssh2_userauth_list(session.ssh, user.constData(), unsigned(user.size()));
    // No list can also mean that the server let the user in without a password, since asking for
    // the list is itself a sign-in attempt by the method "none". Only otherwise is it a failure.
    if (!methods)
        return libssh2_userauth_authenticated(session.ssh) ? Error() : session.error();
    const QList<QByteArray> offered = QByteArray(methods).split(',');
    int answer = 0;
    // "publickey,keyboard-interactive" leads to the prompts, "keyboard-interactive,password" to
    // the plain password. A server that offers neither is still tried with the password, and its
    // refusal is reported.
    if (offered.contains("keyboard-interactive") && !offered.contains("password"))
        answer = libssh2_userauth_keyboard_interactive_ex(session.ssh, user.constData(), unsigned(user.size()), answerPrompts);
    else
        answer = libssh2_userauth_password_ex(session.ssh, user.constData(), unsigned(user.size()), session.password.constData(),
                                              unsigned(session.password.size()), nullptr);
    if (answer == 0)
        return {};
    // Tested before the general codes: an unanswered prompt also makes the sign-in fail, and the
    // password would be blamed for it.
    if (session.refusedPrompt)
        return Error::make(kSftpConnectionErrorDomain, kSshNoPasswordPromptCode,
                           QStringLiteral("The server asked for something other than the password."));
    if (answer != LIBSSH2_ERROR_AUTHENTICATION_FAILED)
        return session.error();
    char *message = nullptr;
    libssh2_session_last_error(session.ssh, &message, nullptr, 0);
    return Error::make(QString::fromUtf8(message) + kSshForUserSuffix + server.user, kSshSignInRefusedCode,
                       QStringLiteral("The server refused the password of %1.").arg(server.user));
}

} // namespace

void SftpConnection::initialiseLibrary()
{
    std::call_once(sshLibraryInitialised, [] {
        libssh2_init(0);
        sshLibraryUp = true;
    });
}

// For the end of the program, after the last connection is gone: the once_flag stays spent, so a
// later open() would not set libssh2 up again. If no connection was ever opened, nothing is called
// and the library is not loaded just to be left.
void SftpConnection::finishLibrary()
{
    if (sshLibraryUp)
        libssh2_exit();
}

SftpConnection::SftpConnection(std::unique_ptr<SftpSession> session)
    : mSession(std::move(session))
{
}

// Defined here because deleting the session needs the complete SftpSession, which this file alone
// defines.
SftpConnection::~SftpConnection() = default;

Result<std::unique_ptr<SftpConnection>> SftpConnection::open(const SftpServer &server, const HostDecision &decide)
{
    initialiseLibrary();
    auto session = std::make_unique<SftpSession>();
    session->password = server.password;
    // The three null pointers choose malloc(), free() and realloc(), on which answerPrompts()
    // relies; the last argument becomes the abstract pointer of the callbacks.
    session->ssh = libssh2_session_init_ex(nullptr, nullptr, nullptr, session.get());
    if (!session->ssh)
        return Error::make(kLibssh2ErrorDomain, 0, QStringLiteral("libssh2 session initialization failed"));
    Result<int> socket = connectedSocket(server.host, server.port > 0 ? server.port : 22);
    if (!socket)
        return socket.error();
    session->socket = *socket;
    libssh2_session_set_blocking(session->ssh, 1);
    libssh2_session_set_timeout(session->ssh, kOperationTimeoutMs);
    // Set before the handshake, so that a server that turns the client away during the key
    // exchange still has its reason recorded.
    libssh2_session_callback_set(session->ssh, LIBSSH2_CALLBACK_DISCONNECT, reinterpret_cast<void *>(&onDisconnect));
    if (libssh2_session_handshake(session->ssh, session->socket) != 0) {
        Error error = session->error();
        if (error.code() == LIBSSH2_ERROR_SOCKET_RECV)
            error = Error(kLibssh2ErrorDomain, error.code(), { { kLocalizedDescriptionKey, QStringLiteral("Connection closed by remote host") }, { kUnderlyingErrorKey, QVariant::fromValue(error) } });
        return error;
    }
    // The port is settled before the key check, because it is part of the name in the known hosts
    // file: a port left at 0 would be recorded as "[host]:0" instead of plain "host".
    SftpServer onPort = server;
    onPort.port = server.port > 0 ? server.port : 22;
    if (Error error = checkHostKey(*session, onPort, decide))
        return error;
    if (Error error = signIn(*session, onPort))
        return error;
    session->sftp = libssh2_sftp_init(session->ssh);
    if (!session->sftp)
        return session->error();
    return std::unique_ptr<SftpConnection>(new SftpConnection(std::move(session)));
}

Result<QString> SftpConnection::realPath(const QString &path)
{
    const QByteArray name = path.toUtf8();
    // The length of the answer is not known beforehand, so the buffer doubles from 256 to 65536
    // bytes and the request is sent again for each size. Failures other than a short buffer end
    // the loop at once.
    for (int size = 256; size <= 65536; size *= 2) {
        QByteArray target(size, '\0');
        const int length = libssh2_sftp_symlink_ex(mSession->sftp, name.constData(), unsigned(name.size()), target.data(), unsigned(size), LIBSSH2_SFTP_REALPATH);
        if (length >= 0 && length < size)
            return QString::fromUtf8(target.constData(), length);
        if (length < 0 && length != LIBSSH2_ERROR_BUFFER_TOO_SMALL)
            return mSession->error(path);
    }
    return mSession->error(path);
}

Result<QList<SftpEntry>> SftpConnection::list(const QString &folder)
{
    const QByteArray name = folder.toUtf8();
    LIBSSH2_SFTP_HANDLE *handle = libssh2_sftp_open_ex(mSession->sftp, name.constData(), unsigned(name.size()), 0, 0, LIBSSH2_SFTP_OPENDIR);
    if (!handle)
        return mSession->error(folder);
    QList<SftpEntry> entries;
    char entryName[1024];
    LIBSSH2_SFTP_ATTRIBUTES attributes {};
    int length = 0;
    // A positive result is the length of the name, 0 the end of the folder and a negative one a
    // failure, which discards the entries read so far.
    while ((length = libssh2_sftp_readdir_ex(handle, entryName, sizeof entryName, nullptr, 0, &attributes)) > 0) {
        const QString entry = QString::fromUtf8(entryName, length);
        if (entry == QLatin1String(".") || entry == QLatin1String(".."))
            continue;
        SftpEntry::Type type = SftpEntry::Type::Other;
        // The file type sits in the upper bits of the mode: octal 040755 masked gives 040000, a
        // directory. Links are reported as links, not as what they point to.
        switch (attributes.permissions & LIBSSH2_SFTP_S_IFMT) {
        case LIBSSH2_SFTP_S_IFDIR: type = SftpEntry::Type::Directory; break;
        case LIBSSH2_SFTP_S_IFLNK: type = SftpEntry::Type::Link; break;
        case LIBSSH2_SFTP_S_IFREG: type = SftpEntry::Type::File; break;
        default: break;
        }
        entries.append({ entry, type });
    }
    // Taken before the handle is closed, since closing is another libssh2 call and may replace the
    // last error.
    const Error failed = length < 0 ? mSession->error(folder) : Error();
    libssh2_sftp_close_handle(handle);
    if (failed)
        return failed;
    return entries;
}

Error SftpConnection::makeDirectory(const QString &path, int mode)
{
    const QByteArray name = path.toUtf8();
    return libssh2_sftp_mkdir_ex(mSession->sftp, name.constData(), unsigned(name.size()), mode) == 0 ? Error() : mSession->error(path);
}

Error SftpConnection::upload(const QString &localFile, const QString &remotePath, int mode, const Progress &progress)
{
    QFile source(localFile);
    if (!source.open(QIODevice::ReadOnly))
        return Error(kSftpConnectionErrorDomain, kSftpSourceMissingCode, { { kLocalizedDescriptionKey, source.errorString() }, { kFilePathErrorKey, localFile } });
    const QByteArray name = remotePath.toUtf8();
    // An existing remote file is emptied here, before the first byte is sent. An upload that fails
    // or is stopped later leaves the partial file on the server.
    LIBSSH2_SFTP_HANDLE *handle = libssh2_sftp_open_ex(mSession->sftp, name.constData(), unsigned(name.size()),
                                                       LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_TRUNC, mode, LIBSSH2_SFTP_OPENFILE);
    if (!handle)
        return mSession->error(remotePath);
    Error failed;
    qint64 written = 0;
    while (!failed && !source.atEnd()) {
        const QByteArray chunk = source.read(kUploadChunk);
        // One write may take less than it was given: if 30000 bytes of a chunk were taken, the
        // next call starts at offset 30000.
        for (qsizetype at = 0; at < chunk.size() && !failed;) {
            const ssize_t sent = libssh2_sftp_write(handle, chunk.constData() + at, size_t(chunk.size() - at));
            if (sent < 0)
                failed = mSession->error(remotePath);
            else
                at += sent;
        }
        written += chunk.size();
        // Asked after each whole chunk: a file of 20 MiB reports 8, 16 and 20 MiB, an empty one
        // nothing. Returning false ends the upload with the stopped code.
        if (!failed && progress && !progress(written, source.size()))
            failed = Error::make(kSftpConnectionErrorDomain, kSftpStoppedCode, QStringLiteral("The upload was stopped."));
    }
    // The handle is closed on failure too, but a failing close is reported only if nothing failed
    // earlier, so the first cause is kept.
    if (libssh2_sftp_close_handle(handle) != 0 && !failed)
        failed = mSession->error(remotePath);
    return failed;
}

} // namespace platform
