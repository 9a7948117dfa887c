#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "testsupport/SkipUnlessServing.h"

// OpenSSH's sshd of the test's own on 127.0.0.1 with the sftp-server
// subsystem, for as long as the object lives: its own host key, settings and
// pid file in a temporary folder, one user (kUser, with kPassword unless
// told) whose home is a folder of it. The user and the password come from the
// cwrap libraries (nss_wrapper's passwd and group files, pam_wrapper's
// pam_matrix), so the machine's accounts are never touched. sshd runs in a mount namespace of its
// own whose /tmp is a folder of the server's: pam_wrapper keeps its files in
// /tmp under names shared by every process it runs in, so servers running at
// once would otherwise take each other's. sshd needs root; isServing() is
// false, with the reason in failure(), where it cannot start.
class SshTestServer
{
public:
    static inline const QString kUser = QStringLiteral("tester");
    static inline const QString kPassword = QStringLiteral("sftp pässword");
    static constexpr int kUserId = 4242;

    enum class SignIn { PasswordAndKeyboardInteractive,
                        KeyboardInteractiveOnly };
    explicit SshTestServer(SignIn signIn = SignIn::PasswordAndKeyboardInteractive, const QString &password = kPassword);
    ~SshTestServer();
    SshTestServer(const SshTestServer &) = delete;
    SshTestServer &operator=(const SshTestServer &) = delete;

    bool isServing() const { return mProcess.state() == QProcess::Running && mListening; }
    QString failure() const { return mFailure; }
    int port() const { return mPort; }
    // The user's home, owned by kUserId.
    QString home() const;
    QString hostKeyPath() const;
    // A new host key, as a server set up again has; takes effect on start().
    bool replaceHostKey();
    // Stops the server (its connections end) and starts it again on the same port.
    void stop();
    bool start();

private:
    bool prepare(SignIn signIn, const QString &password);
    QString path(const QString &name) const { return mFolder.filePath(name); }

    // Outside the test's own temporary folder, whose parents only root may
    // enter: the user's sessions read the wrappers' files and the home here.
    // Not under /tmp, which the server sees replaced by its own.
    QTemporaryDir mFolder { QStringLiteral("/var/tmp/pixmosa-sshd-XXXXXX") };
    QProcess mProcess;
    int mPort = 0;
    bool mListening = false;
    QString mFailure;
};
