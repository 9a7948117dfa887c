// The output road to the cloud drive, with the real programs: the drive's
// account signed in in the Sharing preferences against a drive and sign-in
// service of the test's own on 127.0.0.1 (the browser's part played by the
// test, which goes to the address the program asked the desktop to open),
// the capture published to it from the Share menu, what arrived read from
// the service, the link from the clipboard through another program and the
// record from the library's database; then an upload cancelled, the drive
// failing and gone, and the account after the program starts again.

#include "OutputRoadSession.h"

#include "testsupport/BrowserStandIn.h"
#include "testsupport/DriveTestService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramTestSupport.h"
#include "testsupport/ThrottledRelay.h"
#include "testsupport/XKeysyms.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString kDriveAccountName = QStringLiteral("My Google Drive Account");
const QString kDriveSiteId = QStringLiteral("drive.google.com");
const QString kDriveFolderName = QStringLiteral("Road");
const QString kDriveFolderId = QStringLiteral("folder-road");
// The Share menu lists the accounts signed in: the drive's alone.
constexpr int kDriveMenuRow = 0;

// The session with the drive's service, the program's uploads reaching it
// through a relay the test can slow down.
class OutputRoadDrive : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady());
        ASSERT_NE(drive.port(), 0);
        drive.addFile({ kDriveFolderId, kDriveFolderName, QStringLiteral("application/vnd.google-apps.folder"), {}, false, {}, {} });
        // The plug-in's addresses pointed at the test's service (the uploads
        // through the relay), pieces of the smallest size, short waits
        // before a piece is sent again.
        const QString relayed = QStringLiteral("http://127.0.0.1:%1/upload/drive/v3").arg(relay.port());
        programtest::writeSettings(QStringLiteral("com.quenfield.Pixmosa"),
                                   { { QStringLiteral("DrivelarkAuthorizationURL"), drive.url(QStringLiteral("/auth")).toString() },
                                     { QStringLiteral("DrivelarkTokenURL"), drive.url(QStringLiteral("/token")).toString() },
                                     { QStringLiteral("DrivelarkAPIURL"), drive.url(QStringLiteral("/drive/v3")).toString() },
                                     { QStringLiteral("DrivelarkUploadURL"), relayed },
                                     { QStringLiteral("DrivelarkChunkBytes"), 256 * 1024 },
                                     { QStringLiteral("DrivelarkRetryDelayMilliseconds"), 20 } });
        ASSERT_TRUE(session.desktop().publishAccessibleWidgets());
    }

    // The drive's account chosen in the Sharing preferences and Sign In
    // clicked; the browser goes to the sign-in page the program opened,
    // which sends it back to the program. True once the pane offers Sign Out.
    void signInToTheDrive()
    {
        ASSERT_TRUE(session.openSharing());
        ASSERT_TRUE(session.clickWidget(QStringLiteral("Sharing"), kDriveAccountName, QStringLiteral("list item")));
        const qsizetype openedBefore = session.desktop().openedAddresses().size();
        ASSERT_TRUE(session.clickWidget(QStringLiteral("Sharing"), QStringLiteral("Sign In"), QStringLiteral("push button")));
        QUrl signInPage;
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            const QStringList opened = session.desktop().openedAddresses();
            if (opened.size() > openedBefore)
                signInPage = QUrl(opened.last());
            return signInPage.isValid();
        })) << qPrintable(session.mainOutput());
        EXPECT_EQ(signInPage.adjusted(QUrl::RemoveQuery), drive.url(QStringLiteral("/auth")));
        browser.follow(signInPage);
        ASSERT_TRUE(session.widgetShows(QStringLiteral("Sharing"), QStringLiteral("Sign Out"), QStringLiteral("push button"))) << qPrintable(session.mainOutput());
        session.saveScreenshot(QStringLiteral("sharing-drive"), session.sharingFrame());
        ASSERT_TRUE(session.closeSharing());
    }

    // Whether the program's output after its first characters comes to say
    // the text (the service answers meanwhile: it lives on this thread).
    bool saysAfter(qsizetype from, const QString &text)
    {
        return testsupport::processEventsUntil([&] { return session.mainOutput().mid(from).contains(text); });
    }

    // The top bar's Share item clicked; true once its menu shows below it.
    bool openTopBarShareMenu()
    {
        const QRect share = session.placeOf(QStringLiteral("Pixmosa"), QStringLiteral("Share"), QStringLiteral("button menu"));
        if (share.isEmpty())
            return false;
        const QPoint below(share.center().x(), share.bottom() + 16);
        const xcb_window_t before = session.windows().uppermostAt(below);
        session.windows().click(share.center());
        return testsupport::processEventsUntil([&] { return session.windows().uppermostAt(below) != before; });
    }

    // The tokens the keyring keeps for the drive.
    QStringList keptTokens() const
    {
        QStringList tokens;
        for (const FakeSecretService::Item &item : session.keyring().items()) {
            const QJsonObject kept = QJsonDocument::fromJson(item.secret).object();
            for (const char *key : { "refreshToken", "refresh_token", "accessToken", "access_token" }) {
                if (kept.contains(QLatin1String(key)))
                    tokens.append(kept.value(QLatin1String(key)).toString());
            }
        }
        return tokens;
    }

    const DriveTestService::File *uploaded(const QString &name) const
    {
        const DriveTestService::File *file = drive.fileNamed(name);
        return file && file->parents.contains(kDriveFolderId) ? file : nullptr;
    }

    DriveTestService drive;
    ThrottledRelay relay { drive.port() };
    BrowserStandIn browser;
    OutputRoadSession session;
};

} // namespace

// The drive's account signed in through the browser, the capture published
// into a folder of the drive as the file an export makes, its link copied
// and recorded, the end announced; after a restart the account is still
// signed in and no token is in the settings.
TEST_F(OutputRoadDrive, TheCaptureArrivesOnTheDriveAsItsExportAndTheAccountStaysSignedIn)
{
    session.beginStep(QStringLiteral("start"));
    ASSERT_TRUE(session.startWithTheTestPicture()) << qPrintable(session.mainOutput());
    session.beginStep(QStringLiteral("export"));
    const QByteArray exported = OutputRoadSession::contentsOf(session.exportAsPng("road"));
    ASSERT_FALSE(exported.isEmpty());

    session.beginStep(QStringLiteral("drive-account"));
    signInToTheDrive();
    ASSERT_FALSE(HasFatalFailure());
    const QStringList tokens = keptTokens();
    EXPECT_FALSE(tokens.isEmpty()) << "the sign-in is kept in the keyring";

    session.beginStep(QStringLiteral("publish-drive"));
    ASSERT_TRUE(session.publishFromShareMenu(kDriveMenuRow, 0));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return uploaded(QStringLiteral("road.png")); })) << qPrintable(session.mainOutput());
    const DriveTestService::File *file = uploaded(QStringLiteral("road.png"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->content == exported);
    const QString link = file->webViewLink;
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return OutputRoadSession::copiedLink() == link; })) << qPrintable(OutputRoadSession::copiedLink());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.announcedPublishes(1); }));
    EXPECT_EQ(session.uploadRows(), (QList<QStringList> { { kDriveSiteId, link } }));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.privateExports().isEmpty(); })) << qPrintable(session.privateExports().join(u' '));

    session.beginStep(QStringLiteral("restart"));
    ASSERT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
    for (const QString &token : tokens)
        EXPECT_EQ(session.settingsFileHolding(token.toUtf8()), QString()) << qPrintable(token);
    drive.removeUploads();
    ASSERT_TRUE(session.startAgain()) << qPrintable(session.mainOutput());
    ASSERT_TRUE(session.openSharing());
    ASSERT_TRUE(session.clickWidget(QStringLiteral("Sharing"), kDriveAccountName, QStringLiteral("list item")));
    EXPECT_TRUE(session.widgetShows(QStringLiteral("Sharing"), QStringLiteral("Sign Out"), QStringLiteral("push button")));
    ASSERT_TRUE(session.closeSharing());
    ASSERT_TRUE(session.publishFromShareMenu(kDriveMenuRow, 0));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return uploaded(QStringLiteral("road.png")); })) << qPrintable(session.mainOutput());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.announcedPublishes(2); }));
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}

// A large capture's upload to the drive over a slow network shows its
// progress and is cancelled from the top bar's Share menu, which
// leaves no file on the drive and no alert; a drive that answers 500 to
// every piece, and then one that is gone, each end the publish with an
// alert that says why, with nothing recorded or announced and no private
// copy left.
TEST_F(OutputRoadDrive, ACancelledOrFailedDriveUploadLeavesNothingBehind)
{
    session.beginStep(QStringLiteral("start"));
    const QImage noise = OutputRoadSession::noisePicture();
    ASSERT_TRUE(session.startWithPicture(noise, QStringLiteral("large"))) << qPrintable(session.mainOutput());
    session.beginStep(QStringLiteral("drive-account"));
    signInToTheDrive();
    ASSERT_FALSE(HasFatalFailure());

    session.beginStep(QStringLiteral("drive-cancel"));
    // About twenty seconds for the whole file; the cancel comes when about
    // half of it is up, which the bar under the Share item shows.
    relay.setBytesPerSecond(150'000);
    ASSERT_TRUE(session.publishFromShareMenu(kDriveMenuRow, 0));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return drive.pieceRequests() >= 5; }, std::chrono::seconds(60))) << qPrintable(session.mainOutput());
    session.saveScreenshot(QStringLiteral("publish-progress"));
    const QRect window = session.mainWindowRect();
    session.saveScreenshot(QStringLiteral("publish-progress-top-bar"), QRect(window.right() - 480, window.top(), 480, 90));
    // While it uploads, the top bar's Share menu holds only Cancel Upload.
    ASSERT_TRUE(openTopBarShareMenu());
    session.saveScreenshot(QStringLiteral("publish-cancel"));
    session.windows().pressKey(kXkDown);
    session.windows().pressKey(kXkReturn);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return relay.connections() == 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(drive.fileNamed(QStringLiteral("large.png")), nullptr);
    EXPECT_TRUE(session.uploadRows().isEmpty());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.privateExports().isEmpty(); })) << qPrintable(session.privateExports().join(u' '));
    EXPECT_FALSE(session.alertHasTheKeyboard()) << "a cancel is no failure";
    EXPECT_FALSE(session.announcedPublishes(1));

    session.beginStep(QStringLiteral("drive-500"));
    relay.setBytesPerSecond(0);
    drive.failNextPieces(QList<DriveTestService::Fault>(50, DriveTestService::Fault::Status500));
    ASSERT_TRUE(session.publishFromShareMenu(kDriveMenuRow, 0));
    // The failure names the account it was published to.
    EXPECT_TRUE(saysAfter(0, QStringLiteral("Publishing failed “My Google Drive Account” The cloud drive answered 500."))) << qPrintable(session.mainOutput());
    EXPECT_EQ(drive.fileNamed(QStringLiteral("large.png")), nullptr);
    session.expectFailedPublishLeftNothing(QStringLiteral("failed-drive-500"));

    session.beginStep(QStringLiteral("drive-gone"));
    drive.stop();
    const qsizetype saidBefore = session.mainOutput().size();
    ASSERT_TRUE(session.publishFromShareMenu(kDriveMenuRow, 0));
    EXPECT_TRUE(saysAfter(saidBefore, QStringLiteral("The cloud drive could not be reached"))) << qPrintable(session.mainOutput());
    session.expectFailedPublishLeftNothing(QStringLiteral("failed-drive-gone"));
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}
