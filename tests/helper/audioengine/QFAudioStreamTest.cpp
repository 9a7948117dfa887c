// The audio stream against canned answers of a TCP server of the test's own
// on 127.0.0.1: a file served with ranges and sought, an ICY radio with
// in-band metadata, a connection cut mid-way, a header block without end,
// an answer without any header; and the type-hint tables and ICY parsing.
#include "helper/audioengine/QFAudioStream.h"

#include "CannedServer.h"
#include "platform/audio/AudioComponentDescription.h"
#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>

using platform::fourCharCode;

namespace {

// What the stream told, from either thread.
class Recorder : public QFAudioStreamDelegate
{
public:
    // Appends under the lock that received() also takes, so the test can copy the data while more
    // is arriving.
    void didReceiveDataBytes(const char *bytes, quint64 length) override
    {
        std::lock_guard lock(mutex);
        largestChunk = std::max<quint64>(largestChunk, length);
        data.append(bytes, qsizetype(length));
    }
    void didCompletedReading() override { completed = true; }
    void didEncounteredAnError(const platform::Error &failure) override { error = failure; }
    // The callback is queued to the application's thread instead of being run here. A test can
    // thus seek from it without calling back into the stream from inside its own notification, but
    // it runs only while events are processed.
    void connectionDidLost() override
    {
        ++lost;
        if (onLost)
            QMetaObject::invokeMethod(QCoreApplication::instance(), onLost, Qt::QueuedConnection);
    }
    void seekStarted() override { ++seeks; }
    void didEndReading() override { ended = true; }
    // Returns a copy taken under the lock; bytes that arrive later do not change it.
    QByteArray received()
    {
        std::lock_guard lock(mutex);
        return data;
    }

    std::mutex mutex;
    QByteArray data;
    quint64 largestChunk = 0;
    std::atomic<bool> completed = false;
    std::atomic<bool> ended = false;
    std::atomic<int> lost = 0;
    int seeks = 0;
    platform::Error error;
    std::function<void()> onLost;
};

// The first term alone repeats every 256 bytes; i / 251 shifts it a little further in each stretch
// of 251, so data moved by 256 bytes does not match. Byte 0 is 0, byte 1 is 7, and byte 256 is
// (1792 + 1) & 0xff = 1.
QByteArray patternOf(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Processes events while it waits, which the queued onLost callback depends on.
bool waitFor(const std::function<bool()> &done)
{
    return testsupport::processEventsUntil(done, std::chrono::seconds(15));
}

} // namespace

TEST(QFAudioStream, TypeHintsByExtensionAndMimeType)
{
    // The upper-case entry shows that case does not matter in an extension, and the last one that
    // an unknown extension falls back to MPG3.
    const std::pair<const char *, const char *> extensions[] = {
        { "mp3", "MPG3" },
        { "wav", "WAVE" },
        { "aifc", "AIFC" },
        { "aiff", "AIFF" },
        { "m4a", "m4af" },
        { "mp4", "mp4f" },
        { "caf", "caff" },
        { "aac", "adts" },
        { "ac3", "ac-3" },
        { "3gp", "3gpp" },
        { "MP3", "MPG3" },
        { "ogg", "MPG3" },
    };
    for (const auto &[extension, code] : extensions)
        EXPECT_EQ(QFAudioStream::audioFileTypeHintFromFileExtension(QLatin1String(extension)), fourCharCode(code)) << extension;
    // MIME types are matched more strictly than extensions: other case, an added parameter or an
    // unknown type gives 0 and no fallback.
    const std::pair<const char *, quint32> types[] = {
        { "audio/mpeg", fourCharCode("MPG3") },
        { "audio/x-wav", fourCharCode("WAVE") },
        { "audio/aacp", fourCharCode("adts") },
        { "video/3gp2", fourCharCode("3gp2") },
        { "audio/m4a", fourCharCode("m4af") },
        { "audio/mpeg; charset=x", 0 },
        { "Audio/MPEG", 0 },
        { "text/html", 0 },
    };
    for (const auto &[type, code] : types)
        EXPECT_EQ(QFAudioStream::audioFileTypeHintFromMimeType(QLatin1String(type)), code) << type;
}

TEST(QFAudioStream, ParsesAnIcyHeaderBlock)
{
    quint32 status = 0;
    const QHash<QString, QString> fields = QFAudioStream::parseIceHeader("ICY 200 OK\r\nicy-name:Radio\r\ncontent-type:audio/aacp\r\n\r\n", status);
    EXPECT_EQ(status, 200u);
    EXPECT_EQ(fields.value(QStringLiteral("icy-name")), QStringLiteral("Radio"));
    EXPECT_EQ(QFAudioStream::audioFileTypeHintFromMimeType(fields.value(QStringLiteral("content-type"))), fourCharCode("adts"));
    // Here the lines end in bare line feeds and a blank follows the colon; the type then gives no
    // hint.
    const QHash<QString, QString> blank = QFAudioStream::parseIceHeader("ICY 200 OK\ncontent-type: audio/aacp\n\n", status);
    EXPECT_EQ(QFAudioStream::audioFileTypeHintFromMimeType(blank.value(QStringLiteral("content-type"))), 0u);
}

TEST(QFAudioStream, StreamsAFileAndSeeksByByteOffset)
{
    // Declared before the server, whose callback refers to it, so that it is destroyed after it.
    // The other tests keep the same order.
    const QByteArray file = patternOf(300'000);
    CannedServer server([&](const QByteArray &request) { return rangedAnswer(request, file); });
    Recorder recorder;
    QFAudioStream stream(server.url(QStringLiteral("/song.m4a")), &recorder);
    // Before any answer the type can come only from the name in the URL.
    EXPECT_EQ(stream.fileTypeId(), fourCharCode("m4af"));
    stream.startStreaming();
    ASSERT_TRUE(waitFor([&] { return recorder.ended.load(); }));
    EXPECT_TRUE(recorder.completed);
    EXPECT_TRUE(recorder.received() == file);
    EXPECT_LE(recorder.largestChunk, 2048u);
    EXPECT_EQ(stream.length(), file.size());
    EXPECT_EQ(stream.fileTypeId(), fourCharCode("MPG3")) << "the answer's type wins over the name's";
    EXPECT_TRUE(stream.supportsSeek());
    EXPECT_TRUE(server.requests.first().contains("Ice-MetaData: 0"));

    {
        // The data is emptied under the lock, so that afterwards it holds only what the seek
        // brings.
        std::lock_guard lock(recorder.mutex);
        recorder.data.clear();
    }
    // Must be reset before the seek; otherwise the wait below would return at once on the first
    // run's end.
    recorder.ended = false;
    stream.seekToOffset(100'000);
    ASSERT_TRUE(waitFor([&] { return recorder.ended.load(); }));
    EXPECT_EQ(recorder.seeks, 1);
    EXPECT_TRUE(server.requests.last().contains("Range: bytes=100000-"));
    EXPECT_TRUE(recorder.received() == file.mid(100'000));
    // The ranged answer carries only the last 200000 bytes, yet the length stays that of the whole
    // file, 300000.
    EXPECT_EQ(stream.length(), file.size());
    EXPECT_EQ(stream.httpStatusCode(), 206u);
}

TEST(QFAudioStream, TakesTheMetadataOutOfAnIcyRadio)
{
    const QByteArray audio = patternOf(1000);
    QByteArray body;
    // After every 100 bytes of sound, as icy-metaint says, comes a byte giving the metadata's
    // length in units of 16. After the third block it is 1, followed by the 16 characters of the
    // title; elsewhere it is 0 and nothing follows. The body is 1000 + 9 + 17 = 1026 bytes, of
    // which exactly 1000 may reach the delegate.
    for (qsizetype at = 0; at < audio.size(); at += 100) {
        body += audio.mid(at, 100);
        body += at == 200 ? QByteArray("\x01StreamTitle='A';", 17).leftJustified(17, '\0') : QByteArray(1, '\0');
    }
    CannedServer server([&](const QByteArray &) -> QByteArray {
        return QByteArray("ICY 200 OK\r\nicy-name:Radio\r\ncontent-type:audio/aacp\r\nicy-metaint:100\r\n\r\n") + body;
    });
    Recorder recorder;
    QFAudioStream stream(server.url(QStringLiteral("/radio")), &recorder);
    stream.startStreaming();
    ASSERT_TRUE(waitFor([&] { return recorder.ended.load(); }));
    EXPECT_EQ(stream.httpStatusCode(), 200u);
    // The path has no extension, so this type comes from the answer's content-type field.
    EXPECT_EQ(stream.fileTypeId(), fourCharCode("adts"));
    EXPECT_TRUE(recorder.received() == audio) << recorder.received().size();
}

TEST(QFAudioStream, AConnectionCutMidwayIsToldAndTakenUpAgain)
{
    const QByteArray file = patternOf(50'000);
    int answers = 0;
    // The first answer keeps the header made for the whole file but carries only 20000 of its
    // 50000 body bytes, so the stream can tell the break from a proper end.
    CannedServer server([&](const QByteArray &request) {
        const QByteArray whole = rangedAnswer(request, file);
        // The first answer breaks off after a part of its body.
        return ++answers == 1 ? whole.left(whole.indexOf("\r\n\r\n") + 4 + 20'000) : whole;
    });
    Recorder recorder;
    QFAudioStream stream(server.url(QStringLiteral("/cut.mp3")), &recorder);
    qint64 countWhenLost = 0;
    // The stream does not resume by itself here: the delegate asks for the rest, from the number
    // of bytes it already holds. The try count is read first, because it goes back to 0 when data
    // flows again.
    recorder.onLost = [&] {
        countWhenLost = stream.reconnectionTryCount();
        stream.seekToOffset(quint64(recorder.received().size()));
    };
    stream.startStreaming();
    ASSERT_TRUE(waitFor([&] { return recorder.ended.load(); }));
    EXPECT_EQ(recorder.lost.load(), 1);
    EXPECT_EQ(countWhenLost, 1);
    EXPECT_EQ(stream.reconnectionTryCount(), 0) << "bytes came again";
    // Equal only if the second answer joins on at byte 20000, with nothing lost or doubled.
    EXPECT_TRUE(recorder.received() == file);
}

TEST(QFAudioStream, AHeaderBlockWithoutEndIsAnError)
{
    CannedServer server([](const QByteArray &) {
        QByteArray answer = "HTTP/1.1 200 OK\r\n";
        // Each line is 10 + 40 + 2 = 52 bytes, so about 104 kB of header arrive without the blank
        // line that would end it.
        for (int i = 0; i < 2000; ++i)
            answer += "X-Filler: " + QByteArray(40, 'a') + "\r\n";
        return answer;
    });
    Recorder recorder;
    QFAudioStream stream(server.url(QStringLiteral("/endless")), &recorder);
    stream.startStreaming();
    // Waits for the error and not for the end of reading, as the stream is expected to give up
    // before any body.
    ASSERT_TRUE(waitFor([&] { return bool(recorder.error); }));
    EXPECT_EQ(recorder.error.code(), platform::kHttpStreamHeaderTooLarge);
    EXPECT_TRUE(recorder.received().isEmpty());
}

TEST(QFAudioStream, AnAnswerWithoutAHeaderIsAllSound)
{
    // The first bytes do not look like a status line. What the stream examined in search of a
    // header must still be handed on, so all 5008 bytes are expected.
    const QByteArray body = "abcdefgh" + patternOf(5000);
    CannedServer server([&](const QByteArray &) { return body; });
    Recorder recorder;
    QFAudioStream stream(server.url(QStringLiteral("/raw")), &recorder);
    stream.startStreaming();
    ASSERT_TRUE(waitFor([&] { return recorder.ended.load(); }));
    EXPECT_TRUE(recorder.received() == body);
}

namespace {

// A certificate for 127.0.0.1 made by the openssl program, and the server's side of TLS with it.
std::optional<QSslConfiguration> testTls(const QTemporaryDir &dir)
{
    QProcess openssl;
    // The -nodes option leaves the key without a passphrase, which nobody could type in here. The
    // address is also given as a subjectAltName, since a client that connects by IP address checks
    // the certificate against that entry.
    openssl.start(QStringLiteral("openssl"), { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir.filePath(QStringLiteral("key.pem")), "-out", dir.filePath(QStringLiteral("cert.pem")) });
    // Also taken when the program cannot be started; the test then fails with its own message.
    if (!openssl.waitForFinished(60'000) || openssl.exitCode() != 0)
        return std::nullopt;
    QFile certificate(dir.filePath(QStringLiteral("cert.pem")));
    QFile key(dir.filePath(QStringLiteral("key.pem")));
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return std::nullopt;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
    // The algorithm must match the rsa key asked for above.
    configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    return configuration;
}

} // namespace

TEST(QFAudioStream, OverHttpsARedirectToHttpIsRefused)
{
    // Has to last for the whole test: the streams are given the path of cert.pem in it as their CA
    // file.
    QTemporaryDir dir;
    const std::optional<QSslConfiguration> tls = testTls(dir);
    ASSERT_TRUE(tls) << "openssl made no certificate";
    const QByteArray file = patternOf(10'000);
    // Made before the secure server, whose answer contains this one's URL.
    CannedServer plain([&](const QByteArray &request) { return rangedAnswer(request, file); });
    CannedServer secure(
        [&](const QByteArray &request) -> QByteArray {
            // One server plays both parts: the song is served directly, and any other path is
            // redirected to the plain server.
            if (request.startsWith("GET /song.mp3"))
                return rangedAnswer(request, file);
            return "HTTP/1.1 302 Found\r\nLocation: " + plain.url(QStringLiteral("/song.mp3")).toEncoded() + "\r\nContent-Length: 0\r\n\r\n";
        },
        tls);

    // The test's certificate is trusted: the stream itself plays over TLS.
    Recorder served;
    // A control run: once this stream gets the file, the refusal further down cannot be blamed on
    // the certificate or the handshake.
    QFAudioStream direct(secure.url(QStringLiteral("/song.mp3"), QStringLiteral("https")), &served);
    direct.setCaCertificates(dir.filePath(QStringLiteral("cert.pem")));
    direct.startStreaming();
    // An error ends the wait too, so a failed handshake is reported at once and not after the full
    // 15 seconds.
    ASSERT_TRUE(waitFor([&] { return served.ended.load() || bool(served.error); }));
    EXPECT_TRUE(served.received() == file) << qPrintable(served.error.localizedDescription());

    Recorder redirected;
    QFAudioStream stream(secure.url(QStringLiteral("/moved"), QStringLiteral("https")), &redirected);
    stream.setCaCertificates(dir.filePath(QStringLiteral("cert.pem")));
    stream.startStreaming();
    ASSERT_TRUE(waitFor([&] { return bool(redirected.error) || redirected.ended.load(); }));
    EXPECT_EQ(redirected.error.code(), platform::kHttpStreamRefused) << qPrintable(redirected.error.localizedDescription());
    // The refusal must come before the new address is asked for anything; an error after fetching
    // from it would not do.
    EXPECT_TRUE(plain.requests.isEmpty());
    EXPECT_TRUE(redirected.received().isEmpty());
}
