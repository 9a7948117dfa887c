#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace platform {

// The errors of FtpClient: the code is libcurl's (6 the host is unknown, 7 no
// connection, 9 access denied, 25 the upload failed, 28 timed out, 42
// cancelled, 67 the sign-in refused...), the server's last reply code under
// kFtpReplyCodeKey, the text curl gave (never a password).
inline const QString kFtpClientErrorDomain = QStringLiteral("pixmosa.platform.FtpClient");
inline const QString kFtpReplyCodeKey = QStringLiteral("FTPReplyCode");
// A name that cannot be one component of a remote path ("", ".", "..", or
// holding "/" or a control character), and a remote path with a control character.
inline constexpr qint64 kFtpInvalidNameCode = 3;

struct FtpServer
{
    QString host;
    int port = 21;
    QString user;
    QByteArray password;
    // Explicit TLS (AUTH TLS on the control connection, protected data);
    // the server's certificate is checked.
    bool explicitTls = false;
};

struct FtpEntry
{
    QString name;
    // Ten characters as ls shows them: "d" for a folder, "l" for a link, "-" else.
    QString permissions;

    bool isDirectory() const { return permissions.startsWith(QLatin1Char('d')); }
    bool operator==(const FtpEntry &) const = default;
};

// One FTP server, spoken to through libcurl: a session of its own (one easy
// handle) per call, passive mode, the password given to curl apart from the
// address so that it never shows in a URL or a log. Remote paths that start
// with "/" are absolute; others are relative to the folder the server logs the
// user into. Every path component goes into the address percent-encoded, so
// no name can change the command it is part of. Calls block; use from one
// thread at a time.
class FtpClient
{
public:
    // Sent, of total bytes; answering false stops the transfer.
    using Progress = std::function<bool(qint64 sent, qint64 total)>;

    explicit FtpClient(FtpServer server);

    // The folder the server logs the user into (its answer to PWD).
    Result<QString> homeDirectory();
    // The folder's entries without "." and "..": by MLSD, by LIST where the
    // server does not know MLSD.
    Result<QList<FtpEntry>> list(const QString &folder);
    // Makes the folder name inside parent.
    Error createDirectory(const QString &parent, const QString &name);
    // Uploads the local file into folder as name (one safe component).
    Error upload(const QString &localFile, const QString &folder, const QString &name, const Progress &progress);
    // Ends the running call from another thread, as a false Progress does.
    void cancel() { mCancelled.store(true); }

    // Whether name can stand as one component of a remote path.
    static bool isSafeComponent(const QString &name);
    // The entries of an MLSD answer and of a LIST answer (Unix and DOS forms).
    static QList<FtpEntry> parseMlsd(const QByteArray &answer);
    static QList<FtpEntry> parseList(const QByteArray &answer);

private:
    // The address of the folder (ending "/") or of a file in it.
    QByteArray addressOf(const QString &folder, const QString &file = {}) const;
    struct Transfer;
    Error perform(Transfer &transfer);

    const FtpServer mServer;
    std::atomic<bool> mCancelled { false };
};

} // namespace platform
