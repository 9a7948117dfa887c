#include "CommunicatorTestServer.h"

#include "QFCommunicator/QFEncrypter.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace communicatortest {

namespace {

platform::HttpRequestParser::Limits roomyLimits()
{
    platform::HttpRequestParser::Limits limits;
    limits.maxBodyBytes = 8 * 1024 * 1024;
    return limits;
}

} // namespace

RecordingServer::RecordingServer(Answer answer)
    : mServer(0, roomyLimits(), [this, answer = std::move(answer)](const platform::HttpRequest &request) {
          mRequests.append(request);
          return answer(request);
      })
{
    EXPECT_TRUE(mServer.start().isNull());
}

QUrl RecordingServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.port()).arg(path));
}

platform::HttpResponse jsonAnswer(int status, const QByteArray &json)
{
    platform::HttpResponse response;
    response.status = status;
    response.body = json;
    return response;
}

QByteArray runOpenSsl(const QStringList &arguments, const QByteArray &input)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    EXPECT_TRUE(openssl.waitForStarted());
    openssl.write(input);
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished());
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    return openssl.readAllStandardOutput();
}

QByteArray decipherWithOpenSsl(const QByteArray &cipher)
{
    return runOpenSsl({ QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-128-ecb"),
                        QStringLiteral("-nopad"), QStringLiteral("-K"),
                        QString::fromLatin1(QByteArray(TestPayloadKey::kKey).toHex()) },
                      cipher);
}

TestPayloadKey::TestPayloadKey() : mPrevious(kEncryptionKey) { kEncryptionKey = QByteArray(kKey); }

TestPayloadKey::~TestPayloadKey() { kEncryptionKey = mPrevious; }

} // namespace communicatortest
