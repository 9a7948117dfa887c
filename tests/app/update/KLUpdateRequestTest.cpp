// The older download request: its stages' addresses and files, and a
// download from the test's update service that is verified like any other.
#include "UpdateTestService.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestDelegate.h"
#include "app/update/KLUpdateRequest.h"

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Keeps the latest report as one word, so a test can compare a single string. A later report
// overwrites an earlier one, and outcome stays empty until a completion, failure or cancel
// arrives. Progress reports go to their own list and leave outcome alone.
class RecordingRequestDelegate : public QFRequestDelegate
{
public:
    RecordingRequestDelegate() : QFRequestDelegate(kAllReports) {}
    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &) override
    {
        outcome = "completed";
    }
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &) override
    {
        outcome = "failed";
        error = callback->error;
    }
    void didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &) override
    {
        outcome = "cancelled";
    }
    void didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &) override
    {
        progresses.append(progress);
    }

    QString outcome;
    platform::Error error;
    QList<double> progresses;
};

} // namespace

TEST(KLUpdateRequest, EachStageHasItsAddressAndFile)
{
    // UpdateURL is the full address of a file and is used as it stands, while AppUpdateURL is a
    // folder to which the archive's name is added. It has no closing slash here but has one in the
    // download test below, so both spellings must lead to builds/Pixmosa.zip.
    const QVariantMap addresses { { "UpdateURL", "https://update.quenfield.example/pixmosa/KLApplicationUpdate.plist" },
                                  { "AppUpdateURL", "https://update.quenfield.example/pixmosa/builds" } };
    struct Case
    {
        int stage;
        QUrl address;
        QString file;
    };
    // Stage 0 is the property list and stage 1 the archive. Stage 2 has neither, and must give an
    // empty address and target.
    const Case cases[] = {
        { 0, QUrl("https://update.quenfield.example/pixmosa/KLApplicationUpdate.plist"), "KLApplicationUpdate.plist" },
        { 1, QUrl("https://update.quenfield.example/pixmosa/builds/Pixmosa.zip"), "Pixmosa.zip" },
        { 2, QUrl(), QString() },
    };
    for (const Case &c : cases) {
        KLUpdateRequest request("/private/updates", addresses);
        request.setUpdateStage(c.stage);
        EXPECT_EQ(request.stageAddress(), c.address) << c.stage;
        // Without a file the target has to be empty, not the bare folder "/private/updates/".
        EXPECT_EQ(request.stageTarget(), c.file.isEmpty() ? QString() : "/private/updates/" + c.file) << c.stage;
    }
}

TEST(KLUpdateRequest, DownloadsTheArchiveOnlyWhenItsSignatureHolds)
{
    struct Case
    {
        const char *name;
        bool signedRight;
        QString outcome;
    };
    const Case cases[] = { { "signed", true, "completed" }, { "signed by another key", false, "failed" } };
    for (const Case &c : cases) {
        UpdateTestService service;
        const QByteArray archive(128 * 1024, 'z');
        const testsupport::SigningKey otherKey;
        // The request below checks against the service's own key. In the second case the signature
        // is well formed and fits the archive, but was made with another key, so only the check of
        // the key can turn it down.
        service.serveFile("/builds/Pixmosa.zip", archive, (c.signedRight ? service.key : otherKey).sign(archive));
        const QTemporaryDir folder;
        const auto request = std::make_shared<KLUpdateRequest>(
            folder.path(), QVariantMap { { "AppUpdateURL", service.url("/builds/") } },
            QFSignatureVerifier(service.key.publicKey()));
        // The stage has to be chosen before performRequest, because it decides which address is
        // fetched and which file is written.
        request->setUpdateStage(1);
        const auto delegate = std::make_shared<RecordingRequestDelegate>();
        request->setDelegate(delegate);
        request->performRequest();
        // The download goes on after performRequest returns and needs the event loop. If it never
        // finishes, the test stops here rather than judge a half-done request.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return request->isFinished(); })) << c.name;

        EXPECT_EQ(delegate->outcome, c.outcome) << c.name;
        // A refused archive must not be left under its final name, where later code could take it
        // for a good one.
        EXPECT_EQ(QFile::exists(folder.filePath("Pixmosa.zip")), c.signedRight) << c.name;
        if (c.signedRight) {
            QFile file(folder.filePath("Pixmosa.zip"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), archive);
        }
    }
}

TEST(KLUpdateRequest, ACancelledRequestReportsOnlyItsCancel)
{
    UpdateTestService service;
    service.serveSignedFile("/KLApplicationUpdate.plist", "<plist/>");
    const QTemporaryDir folder;
    const auto request = std::make_shared<KLUpdateRequest>(
        folder.path(), QVariantMap { { "UpdateURL", service.url("/KLApplicationUpdate.plist") } },
        QFSignatureVerifier(service.key.publicKey()));
    const auto delegate = std::make_shared<RecordingRequestDelegate>();
    request->setDelegate(delegate);
    request->performRequest();
    request->cancelRequest();
    // Waits for the report as well as the finished state, so the checks don't depend on which of
    // the two comes first.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return request->isFinished() && !delegate->outcome.isEmpty(); }));
    // Since outcome holds the last report, a completion or failure that came after the cancel
    // during the wait would show here.
    EXPECT_EQ(delegate->outcome, "cancelled");
    EXPECT_EQ(request->status(), kQFRequestCancelled);
    EXPECT_FALSE(QFile::exists(folder.filePath("KLApplicationUpdate.plist")));
}
