/*
 * Runs the openssl program for tests and builds on it an Ed25519 key that can sign content. The
 * constructor makes the key file that sign() later uses; failures show as test expectations, not
 * as return values.
 */
#include "testsupport/OpenSslTool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace testsupport {

QByteArray runOpenSsl(const QStringList &arguments, const QByteArray &input)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    EXPECT_TRUE(openssl.waitForStarted());
    openssl.write(input);
    // Ends the input; a command that reads it to the end would otherwise keep waiting.
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished());
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    return openssl.readAllStandardOutput();
}

SigningKey::SigningKey()
{
    runOpenSsl({ "genpkey", "-algorithm", "ed25519", "-out", keyPath() });
    const QByteArray pem = runOpenSsl({ "pkey", "-in", keyPath(), "-pubout" });
    // Drops the PEM frame lines and joins the rest into one line of Base64.
    for (const QByteArray &line : pem.split('\n'))
        if (!line.startsWith("-----") && !line.isEmpty())
            mPublicKey += line;
}

QByteArray SigningKey::sign(const QByteArray &content) const
{
    const QString input = mFolder.filePath("content");
    QFile file(input);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the content to disk before openssl reads it.
    file.close();
    return runOpenSsl({ "pkeyutl", "-sign", "-rawin", "-inkey", keyPath(), "-in", input });
}

QString SigningKey::keyPath() const { return mFolder.filePath("key.pem"); }

} // namespace testsupport
