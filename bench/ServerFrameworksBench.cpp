// The server frameworks beside OpenSSL's and curl's command-line tools on the
// same bytes: enciphering a 1 MB payload, checking the signature of a 200 MB
// download, and the verified download itself from a server on 127.0.0.1.
#include "BenchApplication.h"
#include "BenchTools.h"

#include "QFAppUpdater/QFDownloader.h"
#include "QFAppUpdater/QFSignatureVerifier.h"
#include "QFCommunicator/QFEncrypter.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"
#include "platform/network/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr qsizetype kPayloadBytes = 1024 * 1024;
constexpr qsizetype kDownloadBytes = 200 * 1024 * 1024;
// Sixteen bytes, the key size of AES-128; in hexadecimal it becomes the 32 digits that openssl
// takes after -K.
const QByteArray kKey = "PixmosaBenchKey!";

QByteArray jsonPayload()
{
    // Lines are added until the text reaches 1,048,576 - 64 = 1,048,512 bytes. The last line has
    // 44 bytes (five-digit numbers) and the closing part 15, so the result ends between 1,048,527
    // and 1,048,570 bytes, just under kPayloadBytes.
    QByteArray json = "{\n";
    for (int i = 0; json.size() < kPayloadBytes - 64; ++i)
        json += "    \"Key" + QByteArray::number(i) + "\": \"value of the entry " + QByteArray::number(i) + "\",\n";
    return json + "    \"End\": 1\n}\n";
}

// Replaces what the file held. A file that cannot be opened is passed over in silence and shows up
// only when a later step reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A 200 MB file, its signature and the key, made once for the process.
struct SignedDownload
{
    QTemporaryDir folder;
    QByteArray content;
    QByteArray signature;
    QByteArray publicKey;
    // True once all the openssl commands have succeeded; the benchmarks of our own verifier and
    // downloads check it before they use the other members.
    bool ready = false;

    SignedDownload()
    {
        // Left uninitialized because the loop sets every byte, with a pattern that is the same on
        // each run: index 1 gives 131 >> 7 = 1, index 42 gives 42 and index 43 gives 44. The
        // product passes 32 bits towards the end, so the index has to be a 64-bit type.
        content = QByteArray(kDownloadBytes, Qt::Uninitialized);
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = char((i * 131) >> 7);
        writeFile(path(), content);
        const QString key = folder.filePath("key.pem");
        // The commands run in this order because the later ones read key.pem, and the first
        // failure leaves pem empty. The public key is exported twice: into public.pem for
        // openssl's own verification, and as the output taken here for ours. With -rawin openssl
        // signs the file's bytes themselves, not a digest made beforehand.
        const std::optional<QByteArray> pem = bench::runTool("openssl", { "genpkey", "-algorithm", "ed25519", "-out", key })
                && bench::runTool("openssl", { "pkey", "-in", key, "-pubout", "-out", folder.filePath("public.pem") })
                && bench::runTool("openssl", { "pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", path(), "-out", path() + ".sig" })
            ? bench::runTool("openssl", { "pkey", "-in", key, "-pubout" })
            : std::nullopt;
        ready = pem.has_value();
        // Drops the BEGIN and END lines and joins the rest, so publicKey is the bare base64 text
        // on one line.
        for (const QByteArray &line : pem.value_or(QByteArray()).split('\n'))
            if (!line.startsWith("-----"))
                publicKey += line;
        QFile sig(path() + ".sig");
        if (sig.open(QIODevice::ReadOnly))
            signature = sig.readAll();
    }
    QString path() const { return folder.filePath("update.bin"); }

    // The first call does all the work, filling 200 MB and running openssl, so callers make it
    // before their timed loop.
    static SignedDownload &shared()
    {
        static SignedDownload download;
        return download;
    }
};

void BM_EncipherPayload(benchmark::State &state)
{
    const QByteArray json = jsonPayload();
    for (auto _ : state) {
        // The encrypter is built anew each round, so its construction is part of the figure.
        const platform::Result<QByteArray> cipher = QFEncrypter(json, kKey).encryptedData();
        benchmark::DoNotOptimize(cipher.ok());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(BM_EncipherPayload)->Unit(benchmark::kMillisecond);

void BM_OpenSslEncAes128EcbNopad(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("payload");
    // With -nopad openssl accepts only whole 16-byte blocks, so the payload is padded beforehand,
    // outside the timing.
    writeFile(input, QFEncrypter::paddedData(jsonPayload()));
    for (auto _ : state)
        if (!bench::runTool("openssl", { "enc", "-aes-128-ecb", "-nopad", "-K", QString::fromLatin1(kKey.toHex()), "-in", input, "-out", "/dev/null" }))
            state.SkipWithError("openssl enc failed");
    // The nominal size; the JSON text itself is at most 49 bytes shorter.
    state.SetBytesProcessed(state.iterations() * kPayloadBytes);
}
// Real time, because the work happens in a child process whose CPU time is not counted as this
// thread's.
BENCHMARK(BM_OpenSslEncAes128EcbNopad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VerifyDownloadSignature(benchmark::State &state)
{
    SignedDownload &download = SignedDownload::shared();
    if (!download.ready) {
        state.SkipWithError("openssl could not make the signed file");
        return;
    }
    const QFSignatureVerifier verifier(download.publicKey);
    // A result that tests true means here that the check failed.
    for (auto _ : state)
        if (verifier.verifyFile(download.path(), download.signature))
            state.SkipWithError("the signature did not verify");
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}
BENCHMARK(BM_VerifyDownloadSignature)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenSslPkeyutlVerify(benchmark::State &state)
{
    SignedDownload &download = SignedDownload::shared();
    const QString path = download.path();
    // Each round starts a process and reads the whole file from its path, so both are in the
    // figure.
    for (auto _ : state)
        if (!bench::runTool("openssl", { "pkeyutl", "-verify", "-rawin", "-pubin", "-inkey", download.folder.filePath("public.pem"), "-in", path, "-sigfile", path + ".sig" }))
            state.SkipWithError("openssl pkeyutl -verify failed");
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}
BENCHMARK(BM_OpenSslPkeyutlVerify)->Unit(benchmark::kMillisecond)->UseRealTime();

// The download and its signature served from memory on 127.0.0.1, on a
// thread of its own: a client in this process then shares no thread with the
// server, as curl does not. It serves until the program ends.
class DownloadServer
{
public:
    static DownloadServer &shared()
    {
        // Never deleted: destroying a QThread that is still running would abort the program.
        static DownloadServer *server = new DownloadServer;
        return *server;
    }

    bool isListening() const { return mListening; }
    quint16 port() const { return mPort; }

private:
    DownloadServer()
    {
        SignedDownload::shared(); // made before the serving thread reads it
        // With mContext living on mThread, the call below runs listen() there, and the server is
        // created on the thread that serves it. The call blocks until listen() has returned, so
        // mListening and mPort have their final values before the constructor ends and can be read
        // without a lock.
        mContext.moveToThread(&mThread);
        mThread.start();
        QMetaObject::invokeMethod(
            &mContext, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }

    void listen()
    {
        // Port 0 lets the system choose a free port, which is why the port is asked for only after
        // start().
        mServer = std::make_unique<platform::LoopbackHttpServer>(
            0, platform::HttpRequestParser::Limits(), [](const platform::HttpRequest &request) {
                const SignedDownload &download = SignedDownload::shared();
                platform::HttpResponse response;
                response.contentType = "application/octet-stream";
                // Any target ending in .sig gets the signature and every other one the full 200
                // MB, whatever its path.
                response.body = request.target.endsWith(".sig") ? download.signature : download.content;
                return response;
            });
        mListening = mServer->start().isNull();
        mPort = mServer->port();
    }

    QThread mThread;
    QObject mContext;
    std::unique_ptr<platform::LoopbackHttpServer> mServer;
    bool mListening = false;
    quint16 mPort = 0;
};

QUrl downloadURL()
{
    // The first call starts the server. The port is meaningful only when isListening() is true,
    // which the benchmarks check first.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/update.bin").arg(DownloadServer::shared().port()));
}

void BM_VerifiedDownload(benchmark::State &state)
{
    bench::ensureGuiApplication();
    SignedDownload &download = SignedDownload::shared();
    if (!download.ready || !DownloadServer::shared().isListening()) {
        state.SkipWithError("no signed file or no server");
        return;
    }
    QTemporaryDir folder;
    for (auto _ : state) {
        QFDownloader downloader(downloadURL(), QFSignatureVerifier(download.publicKey));
        QEventLoop loop;
        bool ok = false;
        // The callback holds ok and loop by reference, which works because exec() below does not
        // return before it has run. It has to arrive through the event loop: a quit() before
        // exec() would be lost and the wait would not end.
        downloader.startDownloadAtPath(folder.filePath("updates/update.bin"), [&](const QFDownloaderResponse &done) {
            ok = done.downloadStatus;
            loop.quit();
        });
        loop.exec();
        if (!ok)
            state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}
// Real time, as this thread mostly waits while the server's thread works too. Three rounds move
// 600 MB.
BENCHMARK(BM_VerifiedDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The transfer part of the verified download alone: the same client writing
// the same file, without the signature check.
void BM_DownloadTransferOnly(benchmark::State &state)
{
    bench::ensureGuiApplication();
    if (!SignedDownload::shared().ready || !DownloadServer::shared().isListening()) {
        state.SkipWithError("no signed file or no server");
        return;
    }
    QTemporaryDir folder;
    for (auto _ : state) {
        platform::HttpClientRequest request = platform::HttpClientRequest::get(downloadURL());
        request.responseFile = folder.filePath("update.bin");
        // Lives to the end of the round, past the last use of the transfer sent with it.
        QObject owner;
        platform::HttpTransfer *transfer = platform::HttpClient::shared().send(std::move(request), &owner);
        QEventLoop loop;
        QObject::connect(transfer, &platform::HttpTransfer::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (!transfer->result())
            state.SkipWithError("the transfer failed");
    }
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}
BENCHMARK(BM_DownloadTransferOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CurlDownload(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QString curl = QStandardPaths::findExecutable("curl");
    if (curl.isEmpty() || !DownloadServer::shared().isListening()) {
        state.SkipWithError("curl is not installed");
        return;
    }
    SignedDownload::shared();
    QTemporaryDir folder;
    for (auto _ : state) {
        QProcess process;
        QEventLoop loop;
        // This signal comes only from a process that has started, so the wait relies on curl
        // having been found above.
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        process.start(curl, { "-s", "-o", folder.filePath("update.bin"), downloadURL().toString() });
        loop.exec();
        if (process.exitCode() != 0)
            state.SkipWithError("curl failed");
    }
    // Curl checks no signature, so its figure compares with the transfer alone, plus the start of
    // a process.
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
