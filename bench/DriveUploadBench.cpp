// A resumable upload of a 200 MB file in 8 MiB pieces to the tests' drive on
// 127.0.0.1 through the cloud-drive plug-in (as the publish pipeline runs
// it), beside `curl` starting the same session and PUTting the same pieces
// on one connection; and a listing of 2,000 folders over ten pages through
// the plug-in beside `curl` fetching the ten pages and `python3 -m
// json.tool` reading each.
#include "BenchApplication.h"
#include "BenchTools.h"

#include "QFRequest/QFRequestProtocol.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"
#include "testsupport/DriveTestService.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The size must be a whole number of pieces, here 25, because the ranges sent by curl assume that
// the last piece is full.
constexpr qint64 kDriveUploadSize = 200 * 1024 * 1024;
constexpr qint64 kDrivePiece = 8 * 1024 * 1024;
constexpr int kDriveFolders = 2000;
constexpr int kDrivePages = 10;

// The drive, an account signed in to it, and the file cut into its pieces.
struct DriveBench
{
    DriveBench()
    {
        // Replaces the shared store before the sign-in is written below, so the benchmark's token
        // is kept in memory and not among the user's own secrets.
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        drive.configureDefaults();
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        // The same piece size as the files cut for curl, so that both uploads are set to 8 MiB
        // pieces.
        defaults.setInteger(kDrivePiece, QStringLiteral("DrivelarkChunkBytes"));
        token = drive.grantAccessToken();
        const QJsonObject signIn { { QStringLiteral("access_token"), token }, { QStringLiteral("refresh_token"), QString() } };
        platform::SecretStore::shared()
            .store(QStringLiteral("Pixmosa cloud drive"), QStringLiteral("Drivelark.1"), QJsonDocument(signIn).toJson(), QStringLiteral("bench"))
            .ignore("the benchmarks fail visibly without it");
        defaults.setBool(true, QStringLiteral("OAuth2: Drivelark.1"));
        writeFile();
        for (int index = 0; index < kDriveFolders; ++index)
            drive.addFile({ QStringLiteral("folder%1").arg(index), QStringLiteral("Folder %1").arg(index), QStringLiteral("application/vnd.google-apps.folder"), {}, false, {}, {} });
        // 2000 / 10 gives 200 folders a page; the curl listing counts its page tokens in the same
        // steps.
        drive.setPageSize(kDriveFolders / kDrivePages);
    }
    void writeFile()
    {
        QList<quint32> words(kDriveUploadSize / 4);
        // The fixed seed gives the same bytes in every run. The QByteArray below copies them, so
        // about 400 MiB is held until this method returns.
        QRandomGenerator(5).fillRange(words.data(), words.size());
        const QByteArray bytes(reinterpret_cast<const char *>(words.constData()), kDriveUploadSize);
        QFile whole(folder.filePath(QStringLiteral("upload.bin")));
        whole.open(QIODevice::WriteOnly);
        whole.write(bytes);
        source = whole.fileName();
        // curl's -T sends a whole file, so each piece gets a file of its own, piece0 to piece24.
        // The curl benchmark works out the names with the same division.
        for (qint64 offset = 0; offset < kDriveUploadSize; offset += kDrivePiece) {
            QFile piece(folder.filePath(QStringLiteral("piece%1").arg(offset / kDrivePiece)));
            piece.open(QIODevice::WriteOnly);
            piece.write(bytes.mid(offset, kDrivePiece));
        }
    }
    QString authorization() const { return QStringLiteral("Authorization: Bearer ") + token; }

    // The drive's server needs the application first.
    const bool applicationMade = (bench::ensureGuiApplication(), true);
    QTemporaryDir folder;
    // Must stay below applicationMade: members are initialised in the order they are declared, and
    // that one brings the application into being.
    DriveTestService drive;
    QString token;
    QString source;
};

DriveBench &driveBench()
{
    // Made on the first call and shared by the benchmarks here, so the 200 MiB file and the
    // folders are prepared once. Each benchmark calls this before its timed loop, which keeps the
    // set-up out of the figures.
    static DriveBench made;
    return made;
}

void BM_DriveUploadThroughPlugin(benchmark::State &state)
{
    DriveBench &bench = driveBench();
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    const QVariantMap item { { kPublishImageUrl, bench.source }, { kPublishDocumentKey, QStringLiteral("doc") } };
    for (auto _ : state) {
        const auto upload = host.request(kUploadRequestType, kGoogleDriveSiteId, { { kRequestDelegateKey, QStringLiteral("1") }, { kUploadItems, QVariantList { item } } }, {});
        host.processrequest(upload);
        bench::runToTheEnd(upload);
        if (!bench.drive.fileNamed(QStringLiteral("upload.bin")))
            state.SkipWithError("the upload did not arrive");
        // Without this the check above would find the file of an earlier iteration and pass even
        // if the next upload failed.
        bench.drive.removeUploads();
    }
    state.SetBytesProcessed(state.iterations() * kDriveUploadSize);
}
BENCHMARK(BM_DriveUploadThroughPlugin)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_DriveUploadWithCurlTool(benchmark::State &state)
{
    DriveBench &bench = driveBench();
    const QString start = bench.drive.url(QStringLiteral("/upload/drive/v3/files?uploadType=resumable")).toString();
    for (auto _ : state) {
        // "-D -" writes the answer's headers to standard output while its body is dropped, so what
        // comes back is the headers, with the new session's address among them.
        const std::optional<QByteArray> head = bench::runTool(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-D"), QStringLiteral("-"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-H"), bench.authorization(), QStringLiteral("-H"), QStringLiteral("Content-Type: application/json"), QStringLiteral("-H"), QStringLiteral("X-Upload-Content-Length: %1").arg(kDriveUploadSize), QStringLiteral("--data-binary"), QStringLiteral("{\"name\":\"curl.bin\"}"), start });
        QString session;
        for (const QByteArray &line : head.value_or(QByteArray()).split('\n')) {
            // Header names may come in either case, so a lower-case copy is compared, but the
            // address is cut from the line as received. "location:" has 9 characters; trimming
            // removes the space and the carriage return.
            if (line.toLower().startsWith("location:"))
                session = QString::fromLatin1(line.mid(9).trimmed());
        }
        QStringList arguments;
        // One curl process sends the pieces in order, which lets it keep its connection. "--next"
        // starts a request with fresh options, so the headers are repeated for each. The first
        // range is "bytes 0-8388607/209715200", the last "bytes 201326592-209715199/209715200".
        for (qint64 offset = 0; offset < kDriveUploadSize; offset += kDrivePiece) {
            if (offset > 0)
                arguments << QStringLiteral("--next");
            // No wait for a "100 Continue" the server never sends.
            arguments << QStringLiteral("-s") << QStringLiteral("-o") << QStringLiteral("/dev/null") << QStringLiteral("-H") << QStringLiteral("Expect:") << QStringLiteral("-H") << bench.authorization() << QStringLiteral("-H")
                      << QStringLiteral("Content-Range: bytes %1-%2/%3").arg(offset).arg(offset + kDrivePiece - 1).arg(kDriveUploadSize) << QStringLiteral("-T")
                      << bench.folder.filePath(QStringLiteral("piece%1").arg(offset / kDrivePiece)) << session;
        }
        // Without a session curl is not started again. It also exits with 0 when the server
        // answers with an HTTP error, as "--fail" is not given, so the file on the drive is what
        // proves the upload.
        if (session.isEmpty() || !bench::runTool(QStringLiteral("curl"), arguments) || !bench.drive.fileNamed(QStringLiteral("curl.bin")))
            state.SkipWithError("curl's upload did not arrive");
        bench.drive.removeUploads();
    }
    state.SetBytesProcessed(state.iterations() * kDriveUploadSize);
}
// Wall-clock time, because curl works in another process, whose processor time would not be
// counted here.
BENCHMARK(BM_DriveUploadWithCurlTool)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_DriveFolderListingThroughPlugin(benchmark::State &state)
{
    // Called for its set-up alone: the signed-in account and the folders must exist before the
    // plug-in asks for them.
    driveBench();
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    for (auto _ : state) {
        const auto listing = host.request(kFetchDestinationsRequestType, kGoogleDriveSiteId, { { kAccountIdKey, QStringLiteral("1") } }, {});
        host.processrequest(listing);
        bench::runToTheEnd(listing);
    }
    state.SetItemsProcessed(state.iterations() * kDriveFolders);
}
BENCHMARK(BM_DriveFolderListingThroughPlugin)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DriveFolderListingWithCurlAndJsonTool(benchmark::State &state)
{
    DriveBench &bench = driveBench();
    // Already percent-encoded: folders that are not in the trash. The token comes last so that
    // each page's number can simply be appended.
    const QString query = QStringLiteral("/drive/v3/files?q=mimeType%3D%27application%2Fvnd.google-apps.folder%27%20and%20trashed%3Dfalse&pageToken=");
    for (auto _ : state) {
        for (int page = 0; page < kDrivePages; ++page) {
            // The tokens are taken to be the index of a page's first folder, 0, 200, up to 1800,
            // so no answer has to be read for the next one. Multiplying before dividing keeps this
            // exact: 3 * 2000 / 10 = 600.
            const QString address = bench.drive.url(query).toString(QUrl::FullyEncoded) + QString::number(page * kDriveFolders / kDrivePages);
            const std::optional<QByteArray> answer = bench::runTool(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-H"), bench.authorization(), address });
            // json.tool fails on text that is not JSON, so this both times the reading and checks
            // the page. Each page starts two processes, and their start-up is part of the time.
            if (!answer)
                state.SkipWithError("a page could not be fetched");
            else if (!bench::runTool(QStringLiteral("python3"), { QStringLiteral("-m"), QStringLiteral("json.tool") }, *answer))
                state.SkipWithError("a page could not be read");
        }
    }
    state.SetItemsProcessed(state.iterations() * kDriveFolders);
}
BENCHMARK(BM_DriveFolderListingWithCurlAndJsonTool)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
