/*
 * Drives the request parser straight from byte strings, then runs the loopback server over real
 * sockets under the same limits. The parser tests follow its states: NeedMore while bytes are
 * lacking, HeadComplete once the blank line is in, then Complete, or Failed with an HTTP status.
 * The server test sends one request per connection and reads until the server closes, which covers
 * the path from socket through handler to answer. The limits are kept small so that a few bytes
 * overstep them.
 */
#include "platform/network/HttpRequestParser.h"
#include "platform/network/LoopbackHttpServer.h"

#include "testsupport/EventLoopWait.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using platform::HttpRequestParser;

namespace {

// Feeds the bytes and reads on past the head, as a server that takes the request does.
HttpRequestParser::State feedWhole(HttpRequestParser &parser, QByteArrayView bytes)
{
    // The parser stops at HeadComplete even when body bytes came in the same call. The empty feed
    // adds nothing but makes it go on with what it already holds; without it a whole POST would
    // end here as HeadComplete, not Complete.
    const HttpRequestParser::State state = parser.feed(bytes);
    return state == HttpRequestParser::State::HeadComplete ? parser.feed({}) : state;
}

HttpRequestParser::Limits smallLimits()
{
    HttpRequestParser::Limits limits;
    // Below the 300 byte field the table uses, so that head fails with 431, yet above the other
    // heads, which must pass.
    limits.maxHeaderBytes = 256;
    // A length of 17 is one over this and gives 413, while the five bytes of "hello" fit.
    limits.maxBodyBytes = 16;
    return limits;
}

} // namespace

TEST(HttpRequestParser, ReadsRequestsWithinTheLimitsAndRefusesTheRest)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        HttpRequestParser::State state;
        // Zero goes with the cases that have not failed, NeedMore among them.
        int status;
    };
    const Case cases[] = {
        { "a POST with its body", "POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\nhello",
          HttpRequestParser::State::Complete, 0 },
        { "a GET without a body", "GET / HTTP/1.0\r\n\r\n", HttpRequestParser::State::Complete, 0 },
        { "a body still coming", "POST /x HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel", HttpRequestParser::State::NeedMore, 0 },
        { "a body over the limit", "POST /x HTTP/1.1\r\nContent-Length: 17\r\n\r\n", HttpRequestParser::State::Failed, 413 },
        { "a POST without a length", "POST /x HTTP/1.1\r\n\r\n", HttpRequestParser::State::Failed, 411 },
        { "a chunked body", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", HttpRequestParser::State::Failed, 501 },
        { "a length that is no number", "POST /x HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", HttpRequestParser::State::Failed, 400 },
        { "a negative length", "POST /x HTTP/1.1\r\nContent-Length: -1\r\n\r\n", HttpRequestParser::State::Failed, 400 },
        { "a repeated length", "POST /x HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
          HttpRequestParser::State::Failed, 400 },
        { "more bytes than announced", "POST /x HTTP/1.1\r\nContent-Length: 1\r\n\r\nab", HttpRequestParser::State::Failed, 400 },
        { "no HTTP request line", "HELLO\r\n\r\n", HttpRequestParser::State::Failed, 400 },
        { "a target that is no path", "GET http://a/ HTTP/1.1\r\n\r\n", HttpRequestParser::State::Failed, 400 },
        { "a head over the limit", "GET / HTTP/1.1\r\nX: " + QByteArray(300, 'a') + "\r\n\r\n",
          HttpRequestParser::State::Failed, 431 },
        { "a head over the limit without its end", "GET / HTTP/1.1\r\nX: " + QByteArray(300, 'a'),
          HttpRequestParser::State::Failed, 431 },
    };
    for (const Case &test : cases) {
        // A new parser for each case, so that no state or leftover bytes pass from one to the
        // next.
        HttpRequestParser parser(smallLimits());
        EXPECT_EQ(feedWhole(parser, test.bytes), test.state) << test.what;
        EXPECT_EQ(parser.failureStatus(), test.status) << test.what;
    }
}

TEST(HttpRequestParser, KeepsTheHeadersInLowerCaseAndTheBodyWhole)
{
    HttpRequestParser parser(smallLimits());
    const QByteArray request = "POST /handover HTTP/1.1\r\nX-Token: abc\r\nContent-Length: 4\r\n\r\nbody";
    // Byte by byte, as a slow peer sends it: the head is told once, before
    // any of the body is taken.
    const qsizetype headEnd = request.indexOf("\r\n\r\n") + 4;
    // i + 1 is the count of bytes fed so far. The loop stops one byte short of the end because the
    // last byte gives Complete, which is checked on its own below.
    for (qsizetype i = 0; i + 1 < request.size(); ++i) {
        const HttpRequestParser::State expected
            = i + 1 == headEnd ? HttpRequestParser::State::HeadComplete : HttpRequestParser::State::NeedMore;
        ASSERT_EQ(parser.feed(request.mid(i, 1)), expected) << i;
        EXPECT_EQ(parser.isHeadComplete(), i + 1 >= headEnd) << i;
    }
    ASSERT_EQ(parser.feed(request.right(1)), HttpRequestParser::State::Complete);
    EXPECT_EQ(parser.request().method, "POST");
    EXPECT_EQ(parser.request().target, "/handover");
    // Asked for in another mix of cases than the one sent, so the lookup must ignore case.
    EXPECT_EQ(parser.request().header("x-TOKEN"), "abc");
    EXPECT_EQ(parser.request().body, "body");
}

TEST(LoopbackHttpServer, AnswersOnTheLoopbackAddressAndClosesTheConnection)
{
    // Port 0 lets the system pick a free port, read back through port() below; a fixed one could
    // clash with another process.
    platform::LoopbackHttpServer server(0, smallLimits(), [](const platform::HttpRequest &request) {
        return platform::HttpResponse::json(200, { { QStringLiteral("echo"), QString::fromLatin1(request.body) } });
    });
    ASSERT_TRUE(server.start().isNull());
    ASSERT_TRUE(server.isListening());

    // The second request announces 99 bytes against a limit of 16 and sends none of them, so its
    // refusal must come from the head alone.
    const std::pair<QByteArray, QByteArray> exchanges[] = {
        { "POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi", "HTTP/1.1 200 OK\r\n" },
        { "POST / HTTP/1.1\r\nContent-Length: 99\r\n\r\n", "HTTP/1.1 413 " },
    };
    for (const auto &[request, statusLine] : exchanges) {
        QTcpSocket socket;
        QByteArray answer;
        bool closed = false;
        // A structured binding cannot be captured by name in C++17, hence the reference of its
        // own.
        QObject::connect(&socket, &QTcpSocket::connected, [&, &sent = request] { socket.write(sent); });
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server.port());
        // The client never hangs up itself, so this passes only if the server closes after
        // answering.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return closed; }));
        EXPECT_TRUE(answer.startsWith(statusLine)) << answer.constData();
        EXPECT_TRUE(answer.contains("Connection: close\r\n"));
    }
}
