#include "app/shell/KLWebHandOverServer.h"

#include "ShellTestSupport.h"

#include "app/shell/KLLibraryLoadAction.h"

#include "testsupport/NoDesktop.h"
#include "testsupport/PrivateBus.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

QByteArray pngBase64()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

QByteArray jsonBody(const QString &fileName, const QByteArray &image = pngBase64())
{
    QJsonObject object { { QStringLiteral("image"), QString::fromLatin1(image) },
                         { QStringLiteral("filename"), fileName },
                         { QStringLiteral("pageTitle"), QStringLiteral("A page") },
                         { QStringLiteral("imageUrl"), QStringLiteral("https://example.org/a.png") } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray request(const QByteArray &body, const QByteArray &headers, const QByteArray &method = "POST",
                   const QByteArray &target = "/handover")
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + headers
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Sends the bytes and answers the status of the response, once the server has closed.
int exchange(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    QByteArray answer;
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(bytes); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!testsupport::processEventsUntil([&] { return closed; }))
        return -1;
    return answer.mid(9, 3).toInt();
}

struct Server
{
    QList<QVariantMap> created;
    KLWebHandOverServer server { [] { return nullptr; }, 0 };

    Server()
    {
        useNoBus();
        server.setDocumentCreator([this](const QList<QVariantMap> &captures) { created << captures; });
        server.launchServer();
    }
    QByteArray tokenHeader() const { return "X-Pixmosa-Token: " + server.token() + "\r\n"; }
};

} // namespace

TEST(KLWebHandOverServer, AcceptsAValidHandOverAndRefusesEveryOtherRequestWithoutWritingAnything)
{
    Server handOver;
    ASSERT_TRUE(handOver.server.isRunning());
    QFile tokenFile(KLWebHandOverServer::tokenPath());
    ASSERT_TRUE(tokenFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(tokenFile.readAll().trimmed(), handOver.server.token());
    EXPECT_EQ(tokenFile.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    const QByteArray token = handOver.tokenHeader();

    struct Case
    {
        const char *what;
        QByteArray bytes;
        int status;
    };
    const Case refused[] = {
        { "a web page's request", request(jsonBody("shot.png"), token + "Origin: https://evil.example\r\n"), 403 },
        { "no token", request(jsonBody("shot.png"), {}), 403 },
        { "a wrong token", request(jsonBody("shot.png"), "X-Pixmosa-Token: 00\r\n"), 403 },
        { "a preflight", request({}, "Origin: https://evil.example\r\n", "OPTIONS"), 403 },
        { "a body over the limit", "POST /handover HTTP/1.1\r\n" + token + "Content-Type: application/json\r\n"
                                                                           "Content-Length: 33554433\r\n\r\n",
          413 },
        { "a body that is no JSON", request("{\"image\": ", token), 400 },
        { "an image that is no Base64", request(jsonBody("shot.png", "!!!"), token), 400 },
        { "data that is no image", request(jsonBody("shot.png", QByteArray("text").toBase64()), token), 400 },
        { "a name reaching out of the folder", request(jsonBody("../../evil.png"), token), 422 },
        { "a name with a colon", request(jsonBody("a:b.png"), token), 422 },
        { "a name with a line break", request(jsonBody("a\nb.png"), token), 422 },
        { "the name of the folder above", request(jsonBody("...png"), token), 422 },
        { "another path", request(jsonBody("shot.png"), token, "POST", "/"), 404 },
        { "another method", request({}, token, "GET"), 405 },
    };
    for (const Case &test : refused)
        EXPECT_EQ(exchange(handOver.server.port(), test.bytes), test.status) << test.what;
    EXPECT_TRUE(handOver.created.isEmpty());

    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("shot.png"), token + "Origin: chrome-extension://abcdef\r\n")),
              202);
    ASSERT_EQ(handOver.created.size(), 1);
    const QVariantMap capture = handOver.created.first();
    EXPECT_EQ(capture.value(QStringLiteral("CapturedImage")).value<QImage>().size(), QSize(4, 3));
    EXPECT_EQ(capture.value(QStringLiteral("WebDocumentName")), QStringLiteral("shot"));
    EXPECT_EQ(capture.value(QStringLiteral("WebPageName")), QStringLiteral("A page"));
    EXPECT_EQ(capture.value(QStringLiteral("CaptureTitle")), QStringLiteral("A page"));
    EXPECT_EQ(capture.value(QStringLiteral("CaptureURL")), QStringLiteral("https://example.org/a.png"));
    EXPECT_FALSE(capture.contains(QStringLiteral("CaptureDescription")));
}

TEST(KLWebHandOverServer, ANameAlreadyInTheLibraryIsRefusedAndOneAlertShowsAtATime)
{
    Server handOver;
    ASSERT_TRUE(QDir().mkpath(KLLibraryLoadAction::packagePath() + QStringLiteral("/Images/shot.pixmosa")));
    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("shot.png"), handOver.tokenHeader())), 409);
    QMessageBox *alert = handOver.server.webExtensionRenameAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("“shot”")));
    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("x:y.png"), handOver.tokenHeader())), 422);
    EXPECT_EQ(handOver.server.webExtensionRenameAlert(), alert);
    alert->done(0);
    EXPECT_EQ(handOver.server.webExtensionRenameAlert(), nullptr);
    EXPECT_TRUE(handOver.created.isEmpty());
}

TEST(KLWebHandOverServer, StopsWhileTheSessionIsAwayAndAnswersAgainAfterItIsBack)
{
    Server handOver;
    const QByteArray firstToken = handOver.server.token();
    handOver.server.userSwitched(false);
    EXPECT_FALSE(handOver.server.isRunning());
    EXPECT_FALSE(QFile::exists(KLWebHandOverServer::tokenPath()));

    handOver.server.userSwitched(true);
    EXPECT_FALSE(handOver.server.isRunning());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return handOver.server.isRunning(); }));
    EXPECT_NE(handOver.server.token(), firstToken);
    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("later.png"), handOver.tokenHeader())), 202);
}
