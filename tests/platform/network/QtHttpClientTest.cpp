// The Qt back-end against servers of the test's own on 127.0.0.1.
#include "HttpTransferRun.h"
#include "RawHttpServer.h"

#include "platform/network/LoopbackHttpServer.h"
#include "platform/network/QtHttpClient.h"

#include "testsupport/ManualClock.h"
#include "testsupport/ScopedGlobals.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QThread>

using namespace platform;
using networktest::RawHttpServer;
using networktest::reasonOf;
using networktest::TransferRun;

namespace {

HttpRequestParser::Limits roomyLimits()
{
    HttpRequestParser::Limits limits;
    // 8 MiB, above the largest body the tests send, so that what is checked is the client and not
    // the server's refusal.
    limits.maxBodyBytes = 8 * 1024 * 1024;
    return limits;
}

// A loopback server that keeps the requests it took and answers each with
// what the test's handler says.
class RecordingServer
{
public:
    // The handler holds this, so the server must stay where it was built. Each request is recorded
    // before the answer is made, so it is there by the time the client has its result.
    explicit RecordingServer(std::function<HttpResponse(const HttpRequest &)> answer)
        : mServer(0, roomyLimits(), [this, answer = std::move(answer)](const HttpRequest &request) {
              mRequests.append(request);
              return answer(request);
          })
    {
        EXPECT_TRUE(mServer.start().isNull());
    }

    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.port()).arg(path)); }
    // The list grows with each request, so a reference to one of its elements should not be used
    // after the next request has come.
    const QList<HttpRequest> &requests() const { return mRequests; }

private:
    // Declared before the server, whose handler appends to it: it is built first and destroyed
    // last.
    QList<HttpRequest> mRequests;
    LoopbackHttpServer mServer;
};

// Bytes that differ along the way, so that a piece out of place shows.
QByteArray patternedBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + i / 7919) & 0xff);
    return bytes;
}

QStringList folderEntries(const QTemporaryDir &folder)
{
    // Hidden entries count as well, since a download is written under a hidden name until it is
    // whole.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a caller cannot tell it from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(QtHttpClient, GetsAndPostsWithTheirHeadersAndBodies)
{
    RecordingServer server([](const HttpRequest &request) {
        return HttpResponse::json(201, { { QStringLiteral("echo"), QString::fromUtf8(request.body) } });
    });
    QtHttpClient client;

    HttpClientRequest post = HttpClientRequest::post(server.url(QStringLiteral("/check")), "{\"AppVersion\":\"1.0\"}",
                                                     "application/json");
    post.headers.append("X-Pixmosa-Test", "yes");
    // The run is a temporary that goes at the end of this statement, taking its transfer along.
    // That is fine because result() returns by value; a test that needs the progress afterwards
    // keeps the run in a variable.
    const Result<HttpClientResponse> posted = TransferRun(client, post).result();
    // A Result is true when it holds an answer. Stopping here matters, since the lines below read
    // through it.
    ASSERT_TRUE(posted) << posted.error().localizedDescription().toStdString();
    EXPECT_EQ(posted->status, 201);
    EXPECT_EQ(posted->headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(QJsonDocument::fromJson(posted->body).object().value(QStringLiteral("echo")).toString(),
              QStringLiteral("{\"AppVersion\":\"1.0\"}"));
    EXPECT_EQ(posted->url, server.url(QStringLiteral("/check")));
    ASSERT_EQ(server.requests().size(), 1);
    // Valid until the GET below adds to the list, and not used after that.
    const HttpRequest &seen = server.requests().first();
    EXPECT_EQ(seen.method, QByteArray("POST"));
    EXPECT_EQ(seen.target, QByteArray("/check"));
    EXPECT_EQ(seen.header("x-pixmosa-test"), QByteArray("yes"));
    EXPECT_EQ(seen.header("content-type"), QByteArray("application/json"));

    const Result<HttpClientResponse> got = TransferRun(client, HttpClientRequest::get(server.url(QStringLiteral("/a?b=c")))).result();
    ASSERT_TRUE(got);
    EXPECT_EQ(server.requests().last().method, QByteArray("GET"));
    // The query goes out as part of the target.
    EXPECT_EQ(server.requests().last().target, QByteArray("/a?b=c"));
}

TEST(QtHttpClient, AnAnswerOfAnyStatusIsAnAnswer)
{
    // A Result fails only when no usable answer came. A 500 is still an answer with its body, and
    // it is for the caller to ask isSuccess().
    for (const int status : { 200, 400, 403, 404, 409, 500, 503 }) {
        SCOPED_TRACE(status);
        RecordingServer server([status](const HttpRequest &) { return HttpResponse::error(status, QStringLiteral("as told")); });
        QtHttpClient client;
        const Result<HttpClientResponse> answer = TransferRun(client, HttpClientRequest::get(server.url(QStringLiteral("/")))).result();
        ASSERT_TRUE(answer) << answer.error().localizedDescription().toStdString();
        EXPECT_EQ(answer->status, status);
        EXPECT_EQ(answer->isSuccess(), status == 200);
        EXPECT_EQ(answer->body, QByteArray("{\"error\":\"as told\"}"));
    }
}

TEST(QtHttpClient, UploadsAFileAsItsBodyWithItsProgress)
{
    QTemporaryDir folder;
    // 3,145,733 bytes: the odd five make sure the last piece is not a full block.
    const QByteArray content = patternedBytes(3 * 1024 * 1024 + 5);
    const QString path = folder.filePath(QStringLiteral("movie.mp4"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
    // Closed before the request is sent, so that all bytes are in the file when the client reads
    // it.
    file.close();
    RecordingServer server([](const HttpRequest &) { return HttpResponse::json(200, {}); });
    QtHttpClient client;

    HttpClientRequest upload;
    upload.method = "PUT";
    upload.url = server.url(QStringLiteral("/upload"));
    upload.bodyFile = path;
    // Kept in a variable because its recorded progress is read after the end.
    TransferRun run(client, upload);
    ASSERT_TRUE(run.result());

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, QByteArray("PUT"));
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print megabytes on a mismatch.
    EXPECT_TRUE(server.requests().first().body == content);
    ASSERT_FALSE(run.uploads.isEmpty());
    EXPECT_EQ(run.uploads.last(), std::make_pair(qint64(content.size()), qint64(content.size())));
    // Pairs compare by bytes sent first, so a count that went backwards would show.
    EXPECT_TRUE(std::is_sorted(run.uploads.cbegin(), run.uploads.cend()));
}

TEST(QtHttpClient, ADownloadTakesTheFilesPlaceOnlyWhenWholeAndSuccessful)
{
    const QByteArray content = patternedBytes(2 * 1024 * 1024 + 11);
    RecordingServer server([&content](const HttpRequest &request) {
        if (request.target == "/missing")
            return HttpResponse::error(404, QStringLiteral("no such update"));
        HttpResponse response;
        response.contentType = "application/octet-stream";
        response.body = content;
        return response;
    });
    QtHttpClient client;
    QTemporaryDir folder;
    const QString destination = folder.filePath(QStringLiteral("Update.zip"));
    // An earlier file stands at the destination, so the test can see both that a failed answer
    // leaves it alone and that a good one replaces it.
    QFile earlier(destination);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("the update before");
    earlier.close();

    // A 404 counts as an answer, but its body stays in memory: bodyFile is empty and the file on
    // disk keeps its old content.
    HttpClientRequest missing = HttpClientRequest::get(server.url(QStringLiteral("/missing")));
    missing.responseFile = destination;
    const Result<HttpClientResponse> notFound = TransferRun(client, missing).result();
    ASSERT_TRUE(notFound);
    EXPECT_EQ(notFound->status, 404);
    EXPECT_EQ(notFound->bodyFile, QString());
    EXPECT_EQ(notFound->body, QByteArray("{\"error\":\"no such update\"}")) << "an error page never becomes the file";
    EXPECT_EQ(readAll(destination), QByteArray("the update before"));

    HttpClientRequest download = HttpClientRequest::get(server.url(QStringLiteral("/update")));
    download.responseFile = destination;
    // The body is 2,097,163 bytes, far above this, and must still come through because it goes to
    // the file.
    download.maximumBodyBytes = 1024; // for what stays in memory only
    TransferRun run(client, download);
    const Result<HttpClientResponse> answer = run.result();
    ASSERT_TRUE(answer) << answer.error().localizedDescription().toStdString();
    EXPECT_EQ(answer->bodyFile, destination);
    EXPECT_TRUE(answer->body.isEmpty());
    EXPECT_TRUE(readAll(destination) == content);
    // One entry means that the file used while writing is gone too.
    EXPECT_EQ(folderEntries(folder), QStringList { QStringLiteral("Update.zip") });
    ASSERT_FALSE(run.downloads.isEmpty());
    EXPECT_EQ(run.downloads.last(), std::make_pair(qint64(content.size()), qint64(content.size())));
}

TEST(QtHttpClient, AnAnswerLargerThanTheLimitFails)
{
    RecordingServer server([](const HttpRequest &) {
        HttpResponse response;
        // 5000 bytes against the 4096 allowed below: the transfer ends in an error, with no
        // shortened body handed out.
        response.body = QByteArray(5000, 'x');
        return response;
    });
    QtHttpClient client;
    HttpClientRequest request = HttpClientRequest::get(server.url(QStringLiteral("/")));
    request.maximumBodyBytes = 4096;
    const Result<HttpClientResponse> answer = TransferRun(client, request).result();
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code(), kHttpResponseTooLarge);
}

TEST(QtHttpClient, RedirectsAreFollowedAsTheRequestSays)
{
    // Listens on a port of its own, which makes it another origin although the host is the same.
    RecordingServer elsewhere([](const HttpRequest &) { return HttpResponse::json(200, { { QStringLiteral("at"), QStringLiteral("elsewhere") } }); });
    RecordingServer server([&elsewhere](const HttpRequest &request) {
        if (request.target == "/new")
            return HttpResponse::json(200, { { QStringLiteral("at"), QStringLiteral("new") } });
        HttpResponse moved = HttpResponse::error(302, QStringLiteral("moved"));
        // Relative for a move within this server, absolute for the other one, so both forms of
        // Location are resolved.
        moved.headers.append("Location", request.target == "/away" ? elsewhere.url(QStringLiteral("/x")).toEncoded() : QByteArray("/new"));
        return moved;
    });
    struct RedirectCase
    {
        const char *what;
        QString path;
        HttpRedirects redirects;
        int maximum;
        int status;     // of the answer, when there is one
        qint64 failure; // the error's code, when there is none
    };
    // With up to ten redirects "/old" leads by a 302 to "/new" and its 200. With a maximum of 0
    // that first 302 is already one too many. Manual hands over the 302 itself.
    const std::vector<RedirectCase> cases = {
        { "followed", QStringLiteral("/old"), HttpRedirects::NoLessSafe, 10, 200, 0 },
        { "the redirect as the answer", QStringLiteral("/old"), HttpRedirects::Manual, 10, 302, 0 },
        { "more than allowed", QStringLiteral("/old"), HttpRedirects::NoLessSafe, 0, 0, kHttpTooManyRedirects },
        { "to another origin, allowed", QStringLiteral("/away"), HttpRedirects::NoLessSafe, 10, 200, 0 },
        { "to another origin, refused", QStringLiteral("/away"), HttpRedirects::SameOrigin, 10, 0, kHttpRedirectRefused },
    };
    QtHttpClient client;
    for (const RedirectCase &redirect : cases) {
        SCOPED_TRACE(redirect.what);
        HttpClientRequest request = HttpClientRequest::get(server.url(redirect.path));
        request.redirects = redirect.redirects;
        request.maximumRedirects = redirect.maximum;
        const Result<HttpClientResponse> answer = TransferRun(client, request).result();
        // A code other than zero means that the case expects an error; status is then not looked
        // at.
        if (redirect.failure) {
            ASSERT_FALSE(answer);
            EXPECT_EQ(answer.error().code(), redirect.failure) << answer.error().localizedDescription().toStdString();
            continue;
        }
        ASSERT_TRUE(answer) << answer.error().localizedDescription().toStdString();
        EXPECT_EQ(answer->status, redirect.status);
        // A redirect given as the answer keeps its Location for the caller. One that was followed
        // reports the address it ended at, not the one asked for.
        if (redirect.status == 302)
            EXPECT_EQ(answer->headers.value("location"), QByteArray("/new"));
        else
            EXPECT_EQ(answer->url.path(), redirect.path == QStringLiteral("/away") ? QStringLiteral("/x") : QStringLiteral("/new"));
    }
}

TEST(QtHttpClient, AServerThatDoesNotAnswerTimesOutOnTheClock)
{
    struct TimeoutCase
    {
        const char *what;
        std::chrono::milliseconds timeout;
        std::chrono::milliseconds stallTimeout;
        QByteArray sent; // by the server before it falls silent
    };
    using std::chrono::milliseconds;
    // Each case sets one of the two limits and leaves the other at zero, which does not time out:
    // the second case runs for 1999 milliseconds with a whole timeout of zero and is still open.
    const std::vector<TimeoutCase> cases = {
        { "no answer within the whole time", milliseconds(5000), milliseconds(0), {} },
        { "half a body, then nothing", milliseconds(0), milliseconds(2000), "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf" },
    };
    for (const TimeoutCase &timeout : cases) {
        SCOPED_TRACE(timeout.what);
        RawHttpServer server;
        server.answerWith(timeout.sent, false);
        // Time passes only when the test advances it, so five seconds cost nothing and the edge
        // can be met exactly.
        testsupport::ManualClock clock;
        QtHttpClient client(clock);
        HttpClientRequest request = HttpClientRequest::get(server.url());
        request.timeout = timeout.timeout;
        request.stallTimeout = timeout.stallTimeout;
        TransferRun run(client, request);
        // Once what the server sent is in, nothing more comes.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return server.hasRequestHead() && (timeout.sent.isEmpty() || !run.downloads.isEmpty()); }));
        // The larger of the two is the one that is set: 5000 gives 4999 here, and the next
        // millisecond must end the transfer. For the half body the time counts from the last
        // bytes, hence the wait above for its progress.
        clock.advance(std::max(timeout.timeout, timeout.stallTimeout) - milliseconds(1));
        QCoreApplication::processEvents();
        EXPECT_EQ(run.finishedCount, 0) << "not before its time";
        clock.advance(milliseconds(1));
        const Result<HttpClientResponse> answer = run.result();
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().code(), kHttpTimedOut);
        EXPECT_EQ(run.finishedCount, 1);
    }
}

TEST(QtHttpClient, ACancelledDownloadEndsOnceAndLeavesNoFile)
{
    RawHttpServer server;
    // A million bytes announced and 4096 sent, so the download is still open when it is cancelled.
    server.answerWith("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + QByteArray(4096, 'x'), false);
    QtHttpClient client;
    QTemporaryDir folder;
    HttpClientRequest request = HttpClientRequest::get(server.url(QStringLiteral("/movie.mp4")));
    request.responseFile = folder.filePath(QStringLiteral("movie.mp4"));
    TransferRun run(client, request);
    // Progress shows that part of the body has come, so there is a file to clean up.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !run.downloads.isEmpty(); }));
    EXPECT_EQ(folderEntries(folder).size(), 1) << "the hidden file being written";

    run.transfer->cancel();
    // The end is told through the event loop, so a caller of cancel() does not find its own
    // handler running inside the call.
    EXPECT_EQ(run.finishedCount, 0) << "never within the cancel";
    // A second cancel before the end is told must not lead to a second finished.
    run.transfer->cancel();
    const Result<HttpClientResponse> answer = run.result();
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code(), kHttpCancelled);
    // One more turn of the loop gives a stray second signal the chance to show in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(run.finishedCount, 1);
    EXPECT_EQ(folderEntries(folder), QStringList());
}

TEST(QtHttpClient, RequestsThatCannotBeSentOrReachNobodyFail)
{
    RawHttpServer server;
    // Listening and closing again yields a port where nothing listens, without guessing a number.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();
    HttpClientRequest injected = HttpClientRequest::get(server.url());
    // Written out as it stands, the line break would end this field and start another one, so the
    // client has to refuse the value.
    injected.headers.append("X-Name", "a\r\nX-Injected: yes");
    HttpClientRequest badMethod = HttpClientRequest::get(server.url());
    // The space would make "/other" read as the target of the request line.
    badMethod.method = "GET /other";
    HttpClientRequest missingBody = HttpClientRequest::post(server.url(), {}, "application/octet-stream");
    // Aimed at the live server, so the failure can only come from the file.
    missingBody.bodyFile = QStringLiteral("/nonexistent/movie.mp4");
    struct RefusalCase
    {
        const char *what;
        HttpClientRequest request;
        qint64 code;
    };
    const std::vector<RefusalCase> cases = {
        { "nothing listens", HttpClientRequest::get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(nobody))), kHttpConnectionFailed },
        { "an address of another scheme", HttpClientRequest::get(QUrl(QStringLiteral("file:///etc/passwd"))), kHttpInvalidRequest },
        { "an address without a host", HttpClientRequest::get(QUrl(QStringLiteral("http:///x"))), kHttpInvalidRequest },
        { "a line break in a header field", injected, kHttpInvalidRequest },
        { "a method that is no word", badMethod, kHttpInvalidRequest },
        { "a body file that cannot be read", missingBody, kHttpBodyUnreadable },
    };
    QtHttpClient client;
    for (const RefusalCase &refusal : cases) {
        SCOPED_TRACE(refusal.what);
        TransferRun run(client, refusal.request);
        const Result<HttpClientResponse> answer = run.result();
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().code(), refusal.code) << answer.error().localizedDescription().toStdString();
        EXPECT_FALSE(answer.error().localizedDescription().isEmpty());
        EXPECT_EQ(run.finishedCount, 1);
    }
    // Three of the cases are addressed to this server, the line break, the method and the body
    // file, and none of them may even open a connection.
    EXPECT_EQ(server.connectionCount(), 0) << "a request refused is never sent";
}

namespace {

// A certificate of its own for 127.0.0.1, which nobody trusts.
struct SelfSignedIdentity
{
    QSslCertificate certificate;
    QSslKey key;
};

// Runs the openssl program, which must be installed, and reads both files into memory. On failure
// the pieces come back null, for the caller to check.
SelfSignedIdentity makeSelfSignedIdentity(const QTemporaryDir &folder)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                    QStringLiteral("-keyout"), folder.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                    folder.filePath(QStringLiteral("certificate.pem")) });
    EXPECT_TRUE(openssl.waitForFinished(60000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    // The key must be read as an elliptic curve key to match the one asked for above. It was
    // written without a passphrase, so none is given here.
    return { QSslCertificate(readAll(folder.filePath(QStringLiteral("certificate.pem"))), QSsl::Pem),
             QSslKey(readAll(folder.filePath(QStringLiteral("key.pem"))), QSsl::Ec, QSsl::Pem) };
}

// The server listens on 127.0.0.1 with a certificate of its own, made in the folder.
void listenWithUntrustedCertificate(QSslServer &server, const QTemporaryDir &folder)
{
    const SelfSignedIdentity identity = makeSelfSignedIdentity(folder);
    // ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_FALSE(identity.certificate.isNull());
    ASSERT_FALSE(identity.key.isNull());
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    server.setSslConfiguration(configuration);
    // No port is given, so the system picks one, which serverPort() tells.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
}

} // namespace

TEST(QtHttpClient, AServerWhoseCertificateIsNotTrustedIsNotTalkedTo)
{
    QTemporaryDir folder;
    QSslServer server;
    ASSERT_NO_FATAL_FAILURE(listenWithUntrustedCertificate(server, folder));
    // Collects what arrives once decrypted; the handshake itself does not show up here.
    QByteArray received;
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&received, socket] { received += socket->readAll(); });
    });

    QtHttpClient client;
    const Result<HttpClientResponse> answer
        = TransferRun(client, HttpClientRequest::get(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()))))
              .result();
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code(), kHttpTlsFailed) << answer.error().localizedDescription().toStdString();
    // The code says only that TLS failed; the reason has to tell why, in words that name the
    // self-signed certificate.
    EXPECT_TRUE(reasonOf(answer.error()).contains(QStringLiteral("self-signed"), Qt::CaseInsensitive))
        << reasonOf(answer.error()).toStdString();
    // The certificate is judged before the request goes out, so its address and headers stay with
    // the client.
    EXPECT_TRUE(received.isEmpty()) << "no request crossed";
}

TEST(QtHttpClient, ATransferSentFromAWorkersEventLoopReportsThere)
{
    RecordingServer server([](const HttpRequest &) { return HttpResponse::json(200, { { QStringLiteral("ok"), true } }); });
    QThread worker;
    worker.start();
    QObject context;
    // From here on the worker's event loop runs what is aimed at this object, both the call queued
    // below and the slot for finished.
    context.moveToThread(&worker);
    // Set last in the slot, after reportedOn and status. Those two are plain variables, and the
    // atomic store is what makes them visible to the main thread once it reads true.
    std::atomic<bool> done = false;
    QThread *reportedOn = nullptr;
    int status = 0;
    QtHttpClient client;
    // Queued, since the object lives in another thread, so the locals captured by reference must
    // last until done is set.
    QMetaObject::invokeMethod(&context, [&] {
        // The client was made in the main thread and is used here from the worker, which is the
        // case under test.
        HttpTransfer *transfer = client.send(HttpClientRequest::get(server.url(QStringLiteral("/"))), &context);
        QObject::connect(transfer, &HttpTransfer::finished, &context, [&, transfer] {
            reportedOn = QThread::currentThread();
            status = transfer->result() ? transfer->result()->status : -1;
            transfer->deleteLater();
            done = true;
        });
    });
    // The loop turned here also serves the request, as the server lives in the main thread.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return done.load(); }));
    EXPECT_EQ(reportedOn, &worker);
    EXPECT_EQ(status, 200);
    // An object can only be moved by the thread it lives in, so the worker sends it back. Blocking
    // makes sure this is done before the worker stops, and the object is then destroyed in the
    // thread that owns it.
    QMetaObject::invokeMethod(
        &context, [&context] { context.moveToThread(QCoreApplication::instance()->thread()); },
        Qt::BlockingQueuedConnection);
    worker.quit();
    // A QThread must not be destroyed while it still runs.
    worker.wait();
}

namespace {

// A PUT of a body large enough to go out through libcurl, its redirects the answer.
HttpClientRequest largeUpload(const QUrl &url, const QByteArray &body, const QString &bodyFile = {})
{
    HttpClientRequest upload;
    upload.method = "PUT";
    upload.url = url;
    // The range does not match the size of the body; it is there to show that the field arrives as
    // given.
    upload.headers.append("Content-Range", "bytes 0-9/10");
    // With a file named the bytes are left out, so a test that passes both still sends from one
    // source.
    upload.body = bodyFile.isEmpty() ? body : QByteArray();
    upload.bodyFile = bodyFile;
    // The 308 used below is an answer for the caller to act on and not a redirect to follow.
    upload.redirects = HttpRedirects::Manual;
    return upload;
}

} // namespace

TEST(QtHttpClient, ALargeBodyFromBytesOrAFileArrivesWholeAndItsAnswerComesAsSent)
{
    // Seven bytes more than three times the threshold, so the last piece is a short one.
    const QByteArray content = patternedBytes(3 * QtHttpClient::kLargeBodyBytes + 7);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("piece.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    RecordingServer server([](const HttpRequest &request) {
        HttpResponse resume = HttpResponse::error(308, QStringLiteral("go on"));
        // The range names the last byte held, not a count: a body of 10 bytes gives "bytes=0-9".
        // The client's answer thus also tells how much the server received.
        resume.headers.append("Range", "bytes=0-" + QByteArray::number(request.body.size() - 1));
        // A Location makes this look like a redirect that could be followed, which is what Manual
        // must prevent.
        resume.headers.append("Location", "/session");
        return resume;
    });
    QtHttpClient client;
    // The same content goes out twice, from memory under an empty path and then from the file, and
    // both must look alike to the server.
    for (const QString &bodyFile : { QString(), path }) {
        SCOPED_TRACE(bodyFile.isEmpty() ? "bytes" : "file");
        TransferRun run(client, largeUpload(server.url(QStringLiteral("/session?id=1")), content, bodyFile));
        const Result<HttpClientResponse> answer = run.result();
        ASSERT_TRUE(answer) << answer.error().localizedDescription().toStdString() << reasonOf(answer.error()).toStdString();
        EXPECT_EQ(answer->status, 308) << "a redirect's status is the answer";
        EXPECT_EQ(answer->headers.value("range"), "bytes=0-" + QByteArray::number(content.size() - 1));
        EXPECT_EQ(answer->headers.value("location"), QByteArray("/session"));
        EXPECT_EQ(answer->body, QByteArray("{\"error\":\"go on\"}"));
        // Unchanged with its query, because nothing was followed.
        EXPECT_EQ(answer->url, server.url(QStringLiteral("/session?id=1")));
        const HttpRequest &seen = server.requests().last();
        EXPECT_EQ(seen.method, QByteArray("PUT"));
        EXPECT_EQ(seen.target, QByteArray("/session?id=1"));
        EXPECT_EQ(seen.header("content-range"), QByteArray("bytes 0-9/10"));
        // The size goes into the message, as it soon tells a short body from a garbled one.
        EXPECT_TRUE(seen.body == content) << seen.body.size();
        ASSERT_FALSE(run.uploads.isEmpty());
        EXPECT_EQ(run.uploads.last(), std::make_pair(qint64(content.size()), qint64(content.size())));
        EXPECT_TRUE(std::is_sorted(run.uploads.cbegin(), run.uploads.cend()));
        EXPECT_EQ(run.finishedCount, 1);
    }
}

TEST(QtHttpClient, ALargeUploadCancelledOrLetGoStopsAndEndsOnce)
{
    RawHttpServer silent; // takes the bytes and never answers
    QtHttpClient client;
    const QByteArray content = patternedBytes(2 * QtHttpClient::kLargeBodyBytes);

    TransferRun cancelled(client, largeUpload(silent.url(QStringLiteral("/up")), content));
    // Waiting for the head makes sure the cancel strikes an upload that is under way and not one
    // still to be started.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return silent.hasRequestHead(); }));
    cancelled.transfer->cancel();
    EXPECT_EQ(cancelled.finishedCount, 0) << "never within the cancel";
    const Result<HttpClientResponse> answer = cancelled.result();
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code(), kHttpCancelled);
    QCoreApplication::processEvents();
    // Checked after another turn of the loop, where a late second end would arrive.
    EXPECT_EQ(cancelled.finishedCount, 1);

    // On the heap so that the test can end it at a moment of its choosing.
    auto letGo = std::make_unique<TransferRun>(client, largeUpload(silent.url(QStringLiteral("/up")), content));
    // The index picks the second connection; the first belonged to the upload cancelled above.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return silent.hasRequestHead(1); }));
    // From here on the raw transfer pointer the run held is gone as well. Nothing is cancelled
    // first: destruction alone has to stop the upload.
    letGo.reset(); // its owner goes, and the transfer with it, mid-way
    // Events still queued for the transfer are delivered now, and must not reach the destroyed
    // object.
    QCoreApplication::processEvents();
}

TEST(QtHttpClient, ALargeUploadThatReachesNobodyOrAnUntrustedServerFails)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();
    QTemporaryDir folder;
    QSslServer untrusted;
    // Leaves the test if the certificate could not be made, as the port below would then mean
    // nothing.
    ASSERT_NO_FATAL_FAILURE(listenWithUntrustedCertificate(untrusted, folder));
    const QByteArray content = patternedBytes(QtHttpClient::kLargeBodyBytes);
    // The same two failures the small requests meet, with the same codes, so a caller need not
    // know which way a body went out.
    const std::vector<std::pair<QUrl, qint64>> cases = {
        { QUrl(QStringLiteral("http://127.0.0.1:%1/up").arg(nobody)), kHttpConnectionFailed },
        { QUrl(QStringLiteral("https://127.0.0.1:%1/up").arg(untrusted.serverPort())), kHttpTlsFailed },
    };
    QtHttpClient client;
    for (const auto &[url, code] : cases) {
        SCOPED_TRACE(url.toString().toStdString());
        TransferRun run(client, largeUpload(url, content));
        const Result<HttpClientResponse> answer = run.result();
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().code(), code) << reasonOf(answer.error()).toStdString();
        // A code alone does not help whoever reads the error, so this way out must give a reason
        // too.
        EXPECT_FALSE(reasonOf(answer.error()).isEmpty());
    }
}

// A large upload too: only a request sent directly leaves Qt's path.
TEST(QtHttpClient, RequestsGoThroughTheProxyTheEnvironmentNames)
{
    // Plays the proxy by answering the requests itself. The names below end in .test, which is
    // reserved and leads to no real host, so "via proxy" can only come from here.
    RawHttpServer proxy;
    proxy.answerWith("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nvia proxy", false);
    testsupport::ScopedGlobals globals;
    globals.setEnvironment("http_proxy", proxy.url().toEncoded());
    // A no_proxy from the surrounding environment could exempt the hosts and send the requests
    // past the proxy.
    globals.unsetEnvironment("no_proxy");
    // A proxy is given the whole address in the request line, where a server asked directly gets
    // only the path. That is how the two are told apart.
    const std::vector<std::pair<HttpClientRequest, QByteArray>> cases = {
        { HttpClientRequest::get(QUrl(QStringLiteral("http://updates.pixmosa.test/check"))), "GET http://updates.pixmosa.test/check HTTP/1.1\r\n" },
        { largeUpload(QUrl(QStringLiteral("http://uploads.pixmosa.test/up")), patternedBytes(QtHttpClient::kLargeBodyBytes)),
          "PUT http://uploads.pixmosa.test/up HTTP/1.1\r\n" },
    };
    // Made after the environment is set, so it finds the proxy whenever it looks.
    QtHttpClient client;
    // The number of the case is also that of the connection at the proxy, which holds as long as
    // each request opens a connection of its own.
    for (int connection = 0; connection < int(cases.size()); ++connection) {
        const auto &[request, requestLine] = cases[connection];
        SCOPED_TRACE(requestLine.trimmed().toStdString());
        const Result<HttpClientResponse> answer = TransferRun(client, request).result();
        ASSERT_TRUE(answer) << answer.error().localizedDescription().toStdString();
        EXPECT_EQ(answer->body, QByteArray("via proxy"));
        // Cut to 120 bytes, or a failure would print the whole upload.
        EXPECT_TRUE(proxy.received(connection).startsWith(requestLine)) << proxy.received(connection).left(120).toStdString();
    }
}
