#pragma once

#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResponse.h"
#include "platform/network/LoopbackHttpServer.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace communicatortest {

// A loopback server that keeps every request it took and answers each with
// what the test's handler says.
class RecordingServer
{
public:
    using Answer = std::function<platform::HttpResponse(const platform::HttpRequest &)>;

    explicit RecordingServer(Answer answer);

    QUrl url(const QString &path) const;
    const QList<platform::HttpRequest> &requests() const { return mRequests; }

private:
    QList<platform::HttpRequest> mRequests;
    platform::LoopbackHttpServer mServer;
};

// An answer of the status with a JSON body.
platform::HttpResponse jsonAnswer(int status, const QByteArray &json);

// The enciphered body deciphered by the openssl command with the test key.
QByteArray decipherWithOpenSsl(const QByteArray &cipher);

// The key the tests encipher with, in place of the build's, for as long as it lives.
class TestPayloadKey
{
public:
    static constexpr char kKey[] = "PixmosaTestKey16";
    TestPayloadKey();
    ~TestPayloadKey();

private:
    QByteArray mPrevious;
};

} // namespace communicatortest
