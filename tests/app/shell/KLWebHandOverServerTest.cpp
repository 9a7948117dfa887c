/*
 * Drives a KLWebHandOverServer over real loopback connections and checks the HTTP status, the
 * captures it hands on, the alert it shows and the memory it uses. The helpers at the top build a
 * JSON body, wrap it in a request, send it and take the status from the answer. The server works
 * in the test's own thread, so a client must either process events while it waits or run in
 * another thread. The Server fixture collects the captures in a list, or lets the real engine make
 * documents of them.
 */
#include "app/shell/KLWebHandOverServer.h"

#include "LibraryTestSupport.h"
#include "ShellTestSupport.h"

#include "app/shell/KLHTTPConnection.h"
#include "app/shell/KLLibraryLoadAction.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/graphics/ImageIO.h"
#include "testsupport/CraftedImageFiles.h"
#include "testsupport/NoDesktop.h"
#include "testsupport/PrivateBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The size of 4 by 3 is what the accepted handover later checks on the decoded image, so the two
// must change together.
QByteArray pngBase64()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    return pngFile(image).toBase64();
}

// Builds the body through QJsonDocument, which escapes special characters: a file name with a line
// break still gives valid JSON, and the server has to refuse the name rather than the syntax.
// There is no metaDesc field, which is why the accepted capture ends up with an empty description.
QByteArray jsonBody(const QString &fileName, const QByteArray &image = pngBase64())
{
    QJsonObject object { { QStringLiteral("image"), QString::fromLatin1(image) },
                         { QStringLiteral("filename"), fileName },
                         { QStringLiteral("pageTitle"), QStringLiteral("A page") },
                         { QStringLiteral("imageUrl"), QStringLiteral("https://example.org/a.png") } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Each header in headers must bring its own line end, since Content-Length follows directly. The
// length is taken from body; an empty body gives Content-Length: 0.
QByteArray request(const QByteArray &body, const QByteArray &headers, const QByteArray &method = "POST",
                   const QByteArray &target = "/handover")
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + headers
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Sends the bytes and answers the whole response, once the server has closed.
QByteArray exchangeWhole(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    QByteArray answer;
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(bytes); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    // Waits for the server to close the connection, so the answer is complete and not just its
    // first packet. The wait has to process events, as the server answers from this same thread.
    // If it gives up, the empty result becomes -1 in exchange().
    if (!testsupport::processEventsUntil([&] { return closed; }))
        return {};
    return answer;
}

// The status of the response.
int exchange(quint16 port, const QByteArray &bytes)
{
    const QByteArray answer = exchangeWhole(port, bytes);
    // "HTTP/1.1 " takes nine characters, so the three from index 9 are the status: "HTTP/1.1 403
    // ..." gives 403.
    return answer.isEmpty() ? -1 : answer.mid(9, 3).toInt();
}

// The "error" of a JSON answer.
QString errorOf(const QByteArray &answer)
{
    // The body starts four characters after the first empty line's "\r\n\r\n". A body that is no
    // JSON object gives an empty string.
    const QJsonDocument body = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4));
    return body.object().value(QStringLiteral("error")).toString();
}

// Sends a request of `length` bytes of body, on a socket of its own from
// another thread, as fast as the server reads, and answers the status.
int sendWhole(quint16 port, const QByteArray &head, qint64 length)
{
    // One block of 64 KiB shared by all the sending threads, which read it and never write to it.
    // The body therefore costs this process no memory that grows with length, which would spoil
    // the measurement below.
    static const QByteArray chunk(64 * 1024, 'A');
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(peer);
        return -1;
    }
    // The server may close the connection before it has read everything. MSG_NOSIGNAL turns that
    // into a failed send; without it SIGPIPE would end the whole test process.
    bool sending = ::send(peer, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size();
    for (qint64 sent = 0; sending && sent < length;) {
        // The last piece is cut to what remains: a length of 100000 goes out as 65536 and then
        // 34464 bytes if each send takes all it is offered. A failed send ends the loop, and the
        // answer is still read afterwards.
        const ssize_t written = ::send(peer, chunk.constData(), size_t(std::min<qint64>(chunk.size(), length - sent)), MSG_NOSIGNAL);
        sending = written > 0;
        sent += written;
    }
    QByteArray answer;
    char buffer[4096];
    // Reads until the server closes, which gives 0, or until an error gives a negative value. With
    // nothing received the status comes out as 0, while a failed connection has already returned
    // -1.
    for (ssize_t read; (read = ::recv(peer, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, qsizetype(read));
    ::close(peer);
    return answer.mid(9, 3).toInt();
}

// The resident memory of the process ("VmRSS"), or its peak since the last
// resetPeak() ("VmHWM"), in bytes.
qint64 residentBytes(const QByteArray &field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel writes these values in kB: a line "VmRSS: 2048 kB" is cut to "2048 kB", then
        // to 2048, and gives 2097152 bytes. The field name must include its colon, because the cut
        // is made at the length of the name.
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// Writing 5 to clear_refs sets the peak back to the present resident size. The file closes on
// return, which flushes the write, so the next reading already sees the reset. The function must
// return void for ASSERT_TRUE, and a failure there leaves this function but not the calling test.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(clear.open(QIODevice::WriteOnly));
    clear.write("5");
}

struct Server
{
    // Declared before server and so destroyed after it; the creator set below writes into this
    // list for as long as the server exists.
    QList<KLCaptureInfo> created;
    KLWebHandOverServer server { [] { return nullptr; } };

    // Keeps the captures handed to the engine, or, with `engine`, hands them on.
    explicit Server(bool engine = false)
    {
        useNoBus();
        // The creator is put in place before the launch, so that no request can arrive while
        // captures would still go to the engine. It captures this, so a Server must stay where it
        // was built.
        if (!engine)
            server.setDocumentCreator([this](const QList<KLCaptureInfo> &captures) { created << captures; });
        server.launchServer();
    }
    // Reads the token on each call, because a restarted server has a new one; a header kept from
    // before would be refused.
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
    // Masks out all but the read and write bits of the group and of others. Zero means that nobody
    // but the owner may read the token or change it; the port file is held to the same rule.
    EXPECT_EQ(tokenFile.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    QFile portFile(KLWebHandOverServer::portPath());
    ASSERT_TRUE(portFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(portFile.readAll().trimmed().toUInt(), handOver.server.port());
    EXPECT_EQ(portFile.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    const QByteArray token = handOver.tokenHeader();

    struct Case
    {
        const char *what;
        QByteArray bytes;
        int status;
    };
    // Each row breaks one rule, and the status shows which one answered. The oversized request
    // sends just its head: 33554433 is one byte above 32 MiB, and 413 has to come from the
    // announced length. "...png" without its ".png" leaves "..", the folder above. The web page's
    // request carries the right token, so its 403 is due to Origin alone.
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
    // Checked once after the loop, and so covers all the refused requests together.
    EXPECT_TRUE(handOver.created.isEmpty());

    // An Origin header is not refused as such: with the same token, that of a browser extension
    // passes where that of a web page did not.
    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("shot.png"), token + "Origin: chrome-extension://abcdef\r\n")),
              202);
    ASSERT_EQ(handOver.created.size(), 1);
    const KLCaptureInfo capture = handOver.created.first();
    EXPECT_EQ(capture.capturedImage.size(), QSize(4, 3));
    EXPECT_EQ(capture.webDocumentName, QStringLiteral("shot"));
    EXPECT_EQ(capture.webPageName, QStringLiteral("A page"));
    EXPECT_EQ(capture.captureTitle, QStringLiteral("A page"));
    EXPECT_EQ(capture.captureURL, QStringLiteral("https://example.org/a.png"));
    EXPECT_TRUE(capture.captureDescription.isEmpty());
}

TEST(KLWebHandOverServer, ANameAlreadyInTheLibraryIsRefusedAndOneAlertShowsAtATime)
{
    Server handOver;
    // An empty folder by that name is enough for the collision; no document has to be in the
    // library. The name "shot.png" loses its suffix before it is compared.
    ASSERT_TRUE(QDir().mkpath(KLLibraryLoadAction::packagePath() + QStringLiteral("/Images/shot.pixmosa")));
    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("shot.png"), handOver.tokenHeader())), 409);
    QMessageBox *alert = handOver.server.webExtensionRenameAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("“shot”")));
    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("x:y.png"), handOver.tokenHeader())), 422);
    // The second refusal has a reason of its own and still answers 422, but it leaves the open
    // alert in place and does not replace it. Once done() has closed the alert, the server must
    // report none.
    EXPECT_EQ(handOver.server.webExtensionRenameAlert(), alert);
    alert->done(0);
    EXPECT_EQ(handOver.server.webExtensionRenameAlert(), nullptr);
    EXPECT_TRUE(handOver.created.isEmpty());
}

// Every user of the machine has her own server: one that runs does not keep
// another's from starting, and each answers only its own token.
TEST(KLWebHandOverServer, ASecondServerStartsBesideTheFirstOnItsOwnPort)
{
    Server first;
    Server second;
    ASSERT_TRUE(first.server.isRunning());
    ASSERT_TRUE(second.server.isRunning());
    EXPECT_NE(first.server.port(), second.server.port());
    // The request goes to the second server's port with the first one's token. Both run in this
    // process, so the 403 shows that the token belongs to the server object.
    EXPECT_EQ(exchange(second.server.port(), request(jsonBody("photo.png"), first.tokenHeader())), 403);
}

TEST(KLWebHandOverServer, StopsWhileTheSessionIsAwayAndAnswersAgainAfterItIsBack)
{
    Server handOver;
    const QByteArray firstToken = handOver.server.token();
    handOver.server.userSwitched(false);
    EXPECT_FALSE(handOver.server.isRunning());
    EXPECT_FALSE(QFile::exists(KLWebHandOverServer::tokenPath()));

    handOver.server.userSwitched(true);
    // Coming back does not start the server within the call itself: it is still stopped here and
    // starts once events are processed. Code that uses the port or token has to wait for
    // isRunning().
    EXPECT_FALSE(handOver.server.isRunning());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return handOver.server.isRunning(); }));
    EXPECT_NE(handOver.server.token(), firstToken);
    EXPECT_EQ(exchange(handOver.server.port(), request(jsonBody("later.png"), handOver.tokenHeader())), 202);
}

TEST(KLWebHandOverServer, APictureHandedOverWithTheTokenBecomesADocumentOfTheLibrary)
{
    // Set up before the server and so destroyed after it, which keeps the library there for as
    // long as the server can hand captures to the engine.
    librarytests::TestLibrary library;
    Server handOver(true);
    // The bytes are PNG although the file name says jpeg. The checks below expect the name without
    // its suffix and an original stored as sunset.png, so the given suffix does not decide the
    // format.
    const QImage sent = librarytests::testPicture(3);
    QJsonObject object { { QStringLiteral("image"), QString::fromLatin1(pngFile(sent).toBase64()) },
                         { QStringLiteral("filename"), QStringLiteral("sunset.jpeg") },
                         { QStringLiteral("pageTitle"), QStringLiteral("Holiday pictures") },
                         { QStringLiteral("imageUrl"), QStringLiteral("https://example.org/sunset.jpeg") },
                         { QStringLiteral("metaDesc"), QStringLiteral("A sunset over the bay") } };
    EXPECT_EQ(exchange(handOver.server.port(),
                       request(QJsonDocument(object).toJson(QJsonDocument::Compact), handOver.tokenHeader())),
              202);

    // Queries the database anew on each call, so it can serve as the condition to wait for. A
    // status of 202 does not promise that the row is there yet.
    const auto listed = [&] { return library.rows(QStringLiteral("SELECT DocumentKey, DocumentName, DocumentType FROM Documents")); };
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !listed().isEmpty(); }));
    const QList<QStringList> rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().mid(1), (QStringList { QStringLiteral("sunset"), QString::number(kWebPageCapture) }));
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(library.organizer().documentForKey(rows.first().first()));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->webPageName(), QStringLiteral("Holiday pictures"));
    EXPECT_EQ(document->documentURL(), QStringLiteral("https://example.org/sunset.jpeg"));
    EXPECT_EQ(document->documentDescription(), QStringLiteral("A sunset over the bay"));
    const QString picture = document->documentPath() + QStringLiteral("/Original/sunset.png");
    // The row in the database and the picture file are waited for separately, since finding the
    // first does not prove the second has been written.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(picture); }));
    librarytests::settle();
    const platform::Result<QImage> stored = platform::ImageIO::read(picture);
    ASSERT_TRUE(stored);
    // Images of different formats do not compare equal, even with the same pixels, so both sides
    // are brought to ARGB32 first.
    EXPECT_EQ(stored->convertToFormat(QImage::Format_ARGB32), sent.convertToFormat(QImage::Format_ARGB32));
}

// The pictures that once passed a decoder are decoded as every other way in
// decodes them, by the checked decoder: refused with its reason, or read
// with nothing the file left out.
TEST(KLWebHandOverServer, HostilePicturesAreDecodedByTheCheckedDecoder)
{
    Server handOver;
    for (const testsupport::HostilePicture &hostile : testsupport::hostilePictures()) {
        SCOPED_TRACE(hostile.name);
        // The server is shared by all the pictures, so the list is emptied each time; otherwise a
        // capture from an earlier picture would upset the count.
        handOver.created.clear();
        // Decoding the same bytes directly gives the reference: the server must answer with
        // exactly this error text, or hand on exactly this image.
        const platform::Result<QImage> decoded = platform::ImageIO::readData(hostile.bytes);
        ASSERT_EQ(decoded.ok(), !hostile.refused);
        const QByteArray answer
            = exchangeWhole(handOver.server.port(), request(jsonBody(QStringLiteral("x.bmp"), hostile.bytes.toBase64()), handOver.tokenHeader()));
        if (hostile.refused) {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 400 ")) << answer.left(40).constData();
            EXPECT_EQ(errorOf(answer), decoded.error().localizedDescription());
            EXPECT_TRUE(handOver.created.isEmpty());
            continue;
        }
        ASSERT_EQ(handOver.created.size(), 1);
        EXPECT_EQ(handOver.created.first().capturedImage, *decoded);
    }
}

// Requests without the token are refused by their head: however large the
// bodies they send, the program keeps none of them.
TEST(KLWebHandOverServer, RefusedRequestsOfAnySizeLeaveTheMemoryAsItWas)
{
    Server handOver;
    // The announced body is as large as the limit and not above it, so the expected refusal is 403
    // for the token and not 413 for the size.
    constexpr qint64 kBody = KLHTTPConnection::kMaximumBodyBytes;
    const QByteArray head = "POST /handover HTTP/1.1\r\nContent-Type: application/json\r\nX-Pixmosa-Token: 00\r\n"
                            "Content-Length: "
        + QByteArray::number(kBody) + "\r\n\r\n";
    const auto sendAll = [&](int peers) {
        // Sized before any thread starts, so the elements never move. Each thread writes its own
        // element, and they are read after the join, so no lock is needed.
        std::vector<int> statuses(size_t(peers), 0);
        std::atomic<int> done = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < peers; ++i) {
            // i is copied because the loop goes on changing it. Everything else is captured by
            // reference, which requires the threads to be joined before this lambda returns.
            threads.emplace_back([&, i] {
                statuses[size_t(i)] = sendWhole(handOver.server.port(), head, kBody);
                ++done;
            });
        }
        // The server answers from this thread's event loop while the senders block on their
        // sockets, so a plain join here would leave both sides waiting for each other.
        const bool answered = testsupport::processEventsUntil([&] { return done == peers; }, std::chrono::seconds(60));
        for (std::thread &thread : threads)
            thread.join();
        EXPECT_TRUE(answered);
        return statuses;
    };
    // Goes before the first measurement, so memory that is taken once, on the first request,
    // already counts in before and not as growth.
    EXPECT_EQ(sendAll(1), std::vector<int>(1, 403));
    resetPeak();
    const qint64 before = residentBytes();
    EXPECT_EQ(sendAll(8), std::vector<int>(8, 403));
    // Processes pending deleteLater() calls now; objects still waiting for deletion would
    // otherwise be counted in after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 peak = residentBytes("VmHWM:");
    const qint64 after = residentBytes();
    EXPECT_TRUE(handOver.created.isEmpty());
#ifdef PIXMOSA_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer keeps what is freed in its quarantine: the memory is measured without it";
#endif
    // The margin is for all eight senders together, 2.5 MiB for each. The peak is checked as well
    // as the end value, because bodies that were kept for a while and then freed would not show in
    // after.
    constexpr qint64 kMargin = 20 * 1024 * 1024;
    EXPECT_LT(peak - before, kMargin) << "before " << before << ", at the peak " << peak;
    EXPECT_LT(after - before, kMargin) << "before " << before << ", after " << after;
}
