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

    struct Options
    {
        // false: the server answers MLSD as a command it does not know.
        bool withMlsd = true;
        QString password = kPassword;
        // The bytes a second an upload arrives at; 0 for as fast as it comes.
        int uploadBytesPerSecond = 0;
    };

    explicit FtpTestServer(bool withMlsd = true);
    explicit FtpTestServer(const Options &options);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    bool isServing() const { return mPort > 0 && mProcess.state() == QProcess::Running; }
    QString failure() const { return mFailure; }
    int port() const { return mPort; }
    // The folder the user logs into.
    QString root() const { return mRoot.path(); }
    // The password the user signs in with from the next sign-in on, as when
    // it is changed on the server; whether it was stored.
    bool setPassword(const QString &password);
    // Ends the server at once, its connections with it, as when its machine goes away.
    void stop();

private:
    QTemporaryDir mRoot;
    QTemporaryDir mSettings;
    QProcess mProcess;
    int mPort = 0;
    QString mFailure;
};
