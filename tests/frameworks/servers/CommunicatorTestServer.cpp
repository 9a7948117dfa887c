/*
 * Backs the tests here with a loopback HTTP server, a JSON answer builder, an openssl decipher
 * call and a scoped swap of the cipher key. A request is parsed under an 8 MiB body limit, stored,
 * and then handed to the test's handler, whose return value goes back to the client.
 */
#include "CommunicatorTestServer.h"

#include "QFCommunicator/QFEncrypter.h"

#include "testsupport/OpenSslTool.h"

#include <gtest/gtest.h>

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
          // Stored before the handler runs, so a handler can already find the current request in
          // the list.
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

QByteArray decipherWithOpenSsl(const QByteArray &cipher)
{
    // With -nopad openssl leaves the filler spaces in the output, so callers compare with padded
    // plaintext.
    return testsupport::runOpenSsl({ QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-128-ecb"),
                                     QStringLiteral("-nopad"), QStringLiteral("-K"),
                                     QString::fromLatin1(QByteArray(TestPayloadKey::kKey).toHex()) },
                                   cipher);
}

TestPayloadKey::TestPayloadKey() : mPrevious(kEncryptionKey) { kEncryptionKey = QByteArray(kKey); }

TestPayloadKey::~TestPayloadKey() { kEncryptionKey = mPrevious; }

} // namespace communicatortest
