// The publish of one annotated 2560 × 1440 capture to the user's FTP server
// (a server of the tests' own on 127.0.0.1) as the share menu's item starts
// it, to the link on the clipboard: the export into a private folder, the
// sign-in, the upload and the record. Beside it, in the same run, the peer a
// user would otherwise take: the same capture exported as PNG, then `curl -T`
// of that file to the same server.

#include "BenchApplication.h"
#include "BenchCaptures.h"
#include "BenchLibrary.h"

#include "app/export/KLPublishController.h"

#include "platform/pasteboard/Pasteboard.h"
#include "platform/system/MemorySecretStore.h"
#include "platform/system/SecretStore.h"
#include "shared/accounts/KLFTPAccount.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/export/KLExportRequest.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

#include "testsupport/FtpTestServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The annotated capture in a library of its own.
struct PublishedCapture
{
    PublishedCapture()
    {
        bench::ensureGuiApplication();
        document = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), bench::exportedCapture(0), kHelperScreenCapture, QStringLiteral("Capture"));
        library.organizer->addDocument(document);
        bench::annotate(*document);
        document->saveDocument();
        bench::runMainThreadWork();
    }

    bench::BenchLibrary library { 0, 0 };
    std::shared_ptr<KLImageDocument> document;
    QTemporaryDir output;
};

// An FTP account of the server that copies its links, signed in, with the
// server's login folder to publish to.
std::shared_ptr<KLFTPAccount> accountOf(const FtpTestServer &server)
{
    auto account = std::make_shared<KLFTPAccount>();
    account->initializeAccountInfo({ { kPublishSiteIdKey, kFTPSiteId }, { kAccountIdKey, QStringLiteral("bench-ftp") }, { kSiteName, kFTP }, { KProtocolURL, QStringLiteral("127.0.0.1") }, { kProtocolPortNumber, QString::number(server.port()) }, { kUserName, FtpTestServer::kUser }, { kUserPassword, FtpTestServer::kPassword }, { kWebAddress, QStringLiteral("http://example.org/shots") }, { kCopyURLToClipBoard, 1 }, { kIsValidated, true } });
    account->updateProperty(kHomeDirectory, QStringLiteral("/"));
    account->addDestination(QStringLiteral("/"));
    return account;
}

void BM_FtpPublishFromTheShareMenu(benchmark::State &state)
{
    const FtpTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(qPrintable(server.failure()));
        return;
    }
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    const PublishedCapture capture;
    const auto account = accountOf(server);
    const auto controller = KLPublishController::sharedController();
    platform::Pasteboard &clipboard = platform::Pasteboard::generalPasteboard();
    const QString link = QStringLiteral("http://example.org/shots/Capture.png");
    for (auto _ : state) {
        clipboard.clearContents();
        controller->quickPublishToAccount(account, { capture.document->documentKey() }, 0);
        const QDeadlineTimer giveUp(std::chrono::seconds(60));
        while (clipboard.stringForType(QStringLiteral("text/plain")) != link && !giveUp.hasExpired())
            bench::runMainThreadWork();
        if (giveUp.hasExpired()) {
            state.SkipWithError(qPrintable(QStringLiteral("the link never reached the clipboard: ") + clipboard.stringForType(QStringLiteral("text/plain"))));
            break;
        }
    }
    platform::SecretStore::setShared(nullptr);
}
BENCHMARK(BM_FtpPublishFromTheShareMenu)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_FtpPublishPeerExportAndCurl(benchmark::State &state)
{
    const FtpTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(qPrintable(server.failure()));
        return;
    }
    const PublishedCapture capture;
    const QString png = capture.output.filePath(QStringLiteral("Capture.png"));
    // The credentials in a configuration file rather than on the command line.
    const QString config = capture.output.filePath(QStringLiteral("curl.conf"));
    QFile file(config);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("user = \"%1:%2\"\n").arg(FtpTestServer::kUser, FtpTestServer::kPassword).toUtf8());
    file.close();
    const QString address = QStringLiteral("ftp://127.0.0.1:%1/Capture.png").arg(server.port());
    for (auto _ : state) {
        auto request = std::make_shared<KLExportRequest>(capture.document, png, QStringLiteral("image/png"));
        platform::Error failure;
        request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &error) { failure = error; });
        QProcess curl;
        curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-K"), config, QStringLiteral("-T"), png, address });
        if (failure || !curl.waitForFinished(-1) || curl.exitCode() != 0) {
            state.SkipWithError("the export or curl failed");
            break;
        }
    }
}
BENCHMARK(BM_FtpPublishPeerExportAndCurl)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
