#pragma once

#include "testsupport/SkipUnlessServing.h"
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// An FTP server of the test's own (pyftpdlib) on 127.0.0.1, serving a
// temporary folder to one user with write access, for as long as the object
// lives. isServing() is false, with the reason in failure(), when it could
// not start.
class FtpTestServer
{
public:
    static inline const QString kUser = QStringLiteral("uploader");
    static inline const QString kPassword = QStringLiteral("ftp pässword");

    // withMlsd false: the server answers MLSD as a command it does not know.
    explicit FtpTestServer(bool withMlsd = true);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    bool isServing() const { return mPort > 0; }
    QString failure() const { return mFailure; }
    int port() const { return mPort; }
    // The folder the user logs into.
    QString root() const { return mRoot.path(); }

private:
    QTemporaryDir mRoot;
    QProcess mProcess;
    int mPort = 0;
    QString mFailure;
};
