/*
 * Runs a Python FTP server script as a child process over a temporary folder and reads the port
 * from its first line of output. The password reaches the script through a file in a second
 * folder. A failed start shows only in mFailure, without an exception.
 */
#include "testsupport/FtpTestServer.h"

#include <QDir>
#include <QFile>

#ifndef PIXMOSA_FTP_TEST_SERVER_SCRIPT
#error "PIXMOSA_FTP_TEST_SERVER_SCRIPT names the server's script"
#endif

FtpTestServer::FtpTestServer(bool withMlsd)
    : FtpTestServer(Options { .withMlsd = withMlsd })
{
}

FtpTestServer::FtpTestServer(const Options &options)
{
    if (!mRoot.isValid() || !mSettings.isValid() || !setPassword(options.password)) {
        mFailure = QStringLiteral("no temporary folder");
        return;
    }
    QStringList arguments { QStringLiteral(PIXMOSA_FTP_TEST_SERVER_SCRIPT), QDir(mRoot.path()).canonicalPath(), kUser,
                            mSettings.filePath(QStringLiteral("password")) };
    if (!options.withMlsd)
        arguments.append(QStringLiteral("--no-mlsd"));
    if (options.uploadBytesPerSecond > 0)
        arguments.append({ QStringLiteral("--upload-rate"), QString::number(options.uploadBytesPerSecond) });
    // Errors go to the test's own error stream, so they cannot mix with the port line.
    mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's Python, which has pyftpdlib, whatever else comes first on PATH.
    mProcess.start(QStringLiteral("/usr/bin/python3"), arguments);
    // The server prints its port once it listens; a server that cannot start ends instead.
    while (!mProcess.canReadLine() && mProcess.state() != QProcess::NotRunning)
        mProcess.waitForReadyRead(-1);
    // A process that ended without a line reads as 0, which counts as a failure.
    const int port = mProcess.readLine().trimmed().toInt();
    if (port > 0)
        mPort = port;
    else
        mFailure = QStringLiteral("python3 with pyftpdlib did not start: %1").arg(mProcess.errorString());
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

// Truncating leaves nothing of a longer earlier password.
bool FtpTestServer::setPassword(const QString &password)
{
    QFile file(mSettings.filePath(QStringLiteral("password")));
    const QByteArray text = password.toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

void FtpTestServer::stop()
{
    if (mProcess.state() == QProcess::NotRunning)
        return;
    mProcess.kill();
    // Waiting without a limit ensures that the process is gone on return.
    mProcess.waitForFinished(-1);
}
