// The output road to the user's own servers, with the real programs: an FTP
// and an SFTP account set up in the Sharing preferences against servers of
// the test's own on 127.0.0.1, the capture published to each from the Share
// menu, what arrived read from the servers' folders, the link from the
// clipboard through another program and the record from the library's
// database; then what the user sees when a server refuses, changes its key
// or goes away, and the accounts after the program starts again.

#include "OutputRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/FtpTestServer.h"
#include "testsupport/SshTestServer.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Typed at the keyboard, so letters and digits only.
const QString kFtpPassword = QStringLiteral("roadftp2026");
const QString kSftpPassword = QStringLiteral("roadsftp2026");

const auto contentsOf = &OutputRoadSession::contentsOf;

// The SHA256 fingerprint of a public key as OpenSSH prints it.
QString fingerprintOf(const QString &publicKey)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), { QStringLiteral("-lf"), publicKey });
    if (!keygen.waitForFinished(30'000))
        return {};
    return QString::fromUtf8(keygen.readAllStandardOutput()).section(u' ', 1, 1);
}

// The server's files (not folders), by name.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The Sharing preferences as the user works them, clicking each part where it
// shows in the window (the window manager places the window; the parts keep
// their places in it).
class SharingWindow
{
public:
    // The accounts the first opening lists, in the list's order.
    enum Row { kFtpRow = 0,
               kSftpRow = 1 };

    explicit SharingWindow(OutputRoadSession &session)
        : mSession(session)
    {
    }

    // Opened from the Share menu's last item, as a user without accounts finds it.
    bool open()
    {
        if (!mSession.openMenu(kXkS))
            return false;
        mSession.windows().pressKey(kXkUp);
        mSession.windows().pressKey(kXkReturn);
        if (!testsupport::processEventsUntil([&] { return mSession.dialogTitled("Sharing") != 0; }))
            return false;
        mFrame = mSession.windows().rootRect(mSession.dialogTitled("Sharing"));
        return !mFrame.isEmpty();
    }
    // Closed as the window manager closes a window (Alt+F4), which keeps what was set.
    bool close()
    {
        mSession.windows().pressKey(kXkF4, { kXkAltL });
        return testsupport::processEventsUntil([&] { return mSession.dialogTitled("Sharing") == 0; });
    }
    QRect frame() const { return mFrame; }

    // The account's row chosen and its server, port, user and password typed
    // in, then Authenticate clicked.
    void signIn(Row row, int port, const QString &user, const QString &password)
    {
        settleWindow();
        click({ 107, 103 + 32 * row });
        settleWindow();
        fill({ 471, 145 }, QStringLiteral("127.0.0.1"));
        fill({ 471, 171 }, QString::number(port));
        fill({ 471, 197 }, user);
        fill({ 471, 223 }, password);
        click({ 374, 249 });
    }
    // Once signed in: Browse (Ctrl+B) shows the server's folders; the one
    // whose name starts with the letter is chosen with the keyboard and
    // Return (Choose) adds it to the folders to publish to.
    bool addFolderFromTheBrowser(char initial)
    {
        mSession.windows().pressKey(kXkB, { kXkControlL });
        const QByteArray browser = "Choose a Folder on the Server";
        if (!testsupport::processEventsUntil([&] { return mSession.dialogTitled(browser) != 0; }))
            return false;
        mSession.saveScreenshot(QStringLiteral("sharing-remote-browser"), mSession.windows().rootRect(mSession.dialogTitled(browser)));
        mSession.type(QByteArray(1, initial));
        settle();
        mSession.windows().pressKey(kXkReturn);
        return testsupport::processEventsUntil([&] { return mSession.dialogTitled(browser) == 0; });
    }
    // Once signed in: the web address of the uploads typed in and "Copy the
    // link after publishing" ticked. The SFTP pane's example link takes two
    // lines, which lifts the rows above it.
    void setWebAddress(Row row, const QString &address)
    {
        const int lift = row == kSftpRow ? 13 : 0;
        // The pane grows its rows once the sign-in shows its folders.
        settleWindow();
        fill({ 480, 470 - lift }, address);
        click({ 259, 498 - lift });
        settle();
    }

private:
    // Once the window shows what it has to show, where it now is.
    void settleWindow()
    {
        mSession.windows().shownScreen(mFrame);
        mFrame = mSession.windows().rootRect(mSession.dialogTitled("Sharing"));
        mSession.windows().shownScreen(mFrame);
    }
    void click(QPoint inWindow) { mSession.windows().click(mFrame.topLeft() + inWindow); }
    void settle()
    {
        testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    }
    void fill(QPoint field, const QString &text)
    {
        click(field);
        settle();
        mSession.windows().pressKey(kXkA, { kXkControlL });
        mSession.type(text.toUtf8());
    }

    OutputRoadSession &mSession;
    QRect mFrame;
};

// The session with an FTP and an SFTP server of its own whose accounts the
// user sets up.
class OutputRoadPublish : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_UNLESS_SERVING(ftp);
        SKIP_UNLESS_SERVING(sftp);
        ASSERT_TRUE(session.isReady());
        // The folder the user picks on the FTP server.
        ASSERT_TRUE(QDir(ftp.root()).mkpath(QStringLiteral("shots")));
    }

    bool keyringHolds(const QString &password) const
    {
        for (const FakeSecretService::Item &item : session.keyring().items()) {
            if (item.secret == password.toUtf8())
                return true;
        }
        return false;
    }
    QString knownHosts() const { return QString::fromUtf8(contentsOf(testsupport::pathInHome(QStringLiteral(".ssh/known_hosts")))); }

    // Both accounts set up in the Sharing preferences: the FTP sign-in, and
    // the SFTP one with the unknown host's question answered with Connect.
    void setUpBothAccounts()
    {
        SharingWindow sharing(session);
        ASSERT_TRUE(sharing.open());
        sharing.signIn(SharingWindow::kFtpRow, ftp.port(), FtpTestServer::kUser, kFtpPassword);
        // A sign-in that worked keeps the password in the keyring.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return keyringHolds(kFtpPassword); })) << qPrintable(session.mainOutput());
        ASSERT_TRUE(sharing.addFolderFromTheBrowser('s'));
        sharing.setWebAddress(SharingWindow::kFtpRow, QStringLiteral("example.org/road"));
        session.saveScreenshot(QStringLiteral("sharing-ftp"), sharing.frame());

        sharing.signIn(SharingWindow::kSftpRow, sftp.port(), SshTestServer::kUser, kSftpPassword);
        const QByteArray question = QStringLiteral("127.0.0.1 (port %1)").arg(sftp.port()).toUtf8();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.dialogTitled(question) != 0; })) << qPrintable(session.mainOutput());
        EXPECT_TRUE(knownHosts().isEmpty()) << "nothing is trusted before the user says so";
        const QRect sheet = session.windows().rootRect(session.dialogTitled(question));
        session.saveScreenshot(QStringLiteral("sharing-unknown-host"), sheet);
        session.windows().click(sheet.topLeft() + QPoint(298, 119));
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return keyringHolds(kSftpPassword); })) << qPrintable(session.mainOutput());
        sharing.setWebAddress(SharingWindow::kSftpRow, QStringLiteral("example.org/safe"));
        session.saveScreenshot(QStringLiteral("sharing-sftp"), sharing.frame());
        ASSERT_TRUE(sharing.close());
    }

    // The chosen capture published from the Share menu to a folder of the
    // account of that row (the first folder unless told).
    void publishTo(SharingWindow::Row row, int folder = 0) { ASSERT_TRUE(session.publishFromShareMenu(row, folder)); }

    // Uploads arrive at 100 kB a second: a small capture in one piece, a
    // large one over many seconds.
    FtpTestServer ftp { FtpTestServer::Options { .password = kFtpPassword, .uploadBytesPerSecond = 100'000 } };
    SshTestServer sftp { SshTestServer::SignIn::PasswordAndKeyboardInteractive, kSftpPassword };
    OutputRoadSession session;
};

} // namespace

// Steps 8, 9 and 12 of the road: the accounts set up, the capture published
// to each server as the file an export makes, its link copied and recorded,
// each end announced; after a restart the FTP account signs in with the
// password from the keyring alone.
TEST_F(OutputRoadPublish, TheCaptureArrivesOnBothServersAsItsExportWithItsLinkAndAfterARestartStillSignsIn)
{
    session.beginStep(QStringLiteral("start"));
    ASSERT_TRUE(session.startWithTheTestPicture()) << qPrintable(session.mainOutput());
    session.beginStep(QStringLiteral("export"));
    const QByteArray exported = contentsOf(session.exportAsPng("road"));
    ASSERT_FALSE(exported.isEmpty());

    session.beginStep(QStringLiteral("accounts"));
    setUpBothAccounts();
    ASSERT_FALSE(HasFatalFailure());
    // Connect remembered the server's own key, once, under its address and port.
    const QStringList trusted = knownHosts().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(trusted.size(), 1) << qPrintable(knownHosts());
    const QStringList serverKey = QString::fromUtf8(contentsOf(sftp.hostKeyPath() + QStringLiteral(".pub"))).split(u' ');
    ASSERT_GE(serverKey.size(), 2);
    EXPECT_EQ(trusted[0], QStringLiteral("[127.0.0.1]:%1 %2 %3").arg(sftp.port()).arg(serverKey[0], serverKey[1]));

    session.beginStep(QStringLiteral("publish-ftp"));
    // To the folder picked in the browser, after the login folder.
    publishTo(SharingWindow::kFtpRow, 1);
    const QString onFtp = ftp.root() + QStringLiteral("/shots/road.png");
    const QString ftpLink = QStringLiteral("http://example.org/road/shots/road.png");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return contentsOf(onFtp) == exported; })) << qPrintable(filesIn(ftp.root() + QStringLiteral("/shots")).join(u' '));
    EXPECT_TRUE(filesIn(ftp.root()).isEmpty());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.copiedLink() == ftpLink; })) << qPrintable(session.copiedLink());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.announcedPublishes(1); }));
    EXPECT_EQ(session.uploadRows(), (QList<QStringList> { { QStringLiteral("ftp.publish"), ftpLink } }));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.privateExports().isEmpty(); })) << qPrintable(session.privateExports().join(u' '));

    session.beginStep(QStringLiteral("publish-sftp"));
    publishTo(SharingWindow::kSftpRow);
    // The account's folder is the user's home, whose path joins the web address.
    const QString home = QDir(sftp.home()).canonicalPath();
    const QString onSftp = home + QStringLiteral("/road.png");
    const QString sftpLink = QStringLiteral("http://example.org/safe%1/road.png").arg(home);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return contentsOf(onSftp) == exported; })) << qPrintable(filesIn(home).join(u' '));
    EXPECT_EQ(QFileInfo(onSftp).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.copiedLink() == sftpLink; })) << qPrintable(session.copiedLink());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.announcedPublishes(2); }));
    EXPECT_EQ(session.uploadRows().value(1), (QStringList { QStringLiteral("sftp.publish"), sftpLink }));

    session.beginStep(QStringLiteral("restart"));
    ASSERT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
    // The settings keep the accounts, never their passwords.
    EXPECT_EQ(session.settingsFileHolding(kFtpPassword.toUtf8()), QString());
    EXPECT_EQ(session.settingsFileHolding(kSftpPassword.toUtf8()), QString());
    ASSERT_TRUE(QFile::remove(onFtp));
    ASSERT_TRUE(session.startAgain()) << qPrintable(session.mainOutput());
    publishTo(SharingWindow::kFtpRow, 1);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return contentsOf(onFtp) == exported; })) << qPrintable(session.mainOutput());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.announcedPublishes(3); }));
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}

// Step 11 for the user's own servers: a password changed on the server, a
// server set up again with a new key and a server gone in the middle of an
// upload each end the publish with an alert that says why; nothing is
// recorded or announced, no private copy is left, the Share menu works after.
TEST_F(OutputRoadPublish, APublishThatFailsSaysWhyAndLeavesNothingBehind)
{
    session.beginStep(QStringLiteral("start"));
    // A picture large enough to take many seconds at the server's pace.
    const QImage noise = OutputRoadSession::noisePicture();
    ASSERT_TRUE(session.startWithPicture(noise, QStringLiteral("large"))) << qPrintable(session.mainOutput());
    session.beginStep(QStringLiteral("accounts"));
    setUpBothAccounts();
    ASSERT_FALSE(HasFatalFailure());
    const QString trusted = knownHosts();
    const QString home = QDir(sftp.home()).canonicalPath();

    session.beginStep(QStringLiteral("ftp-password-changed"));
    ASSERT_TRUE(ftp.setPassword(QStringLiteral("changed2027")));
    publishTo(SharingWindow::kFtpRow);
    EXPECT_TRUE(session.main().waitForOutput(QStringLiteral("The server refused the sign-in"))) << qPrintable(session.mainOutput());
    EXPECT_TRUE(filesIn(ftp.root()).isEmpty());
    session.expectFailedPublishLeftNothing(QStringLiteral("failed-ftp-sign-in"));

    session.beginStep(QStringLiteral("sftp-host-key-changed"));
    const QString knownKey = fingerprintOf(sftp.hostKeyPath() + QStringLiteral(".pub"));
    sftp.stop();
    ASSERT_TRUE(sftp.replaceHostKey());
    ASSERT_TRUE(sftp.start());
    const QString newKey = fingerprintOf(sftp.hostKeyPath() + QStringLiteral(".pub"));
    publishTo(SharingWindow::kSftpRow);
    EXPECT_TRUE(session.main().waitForOutput(QStringLiteral("The identity of 127.0.0.1 has changed")))
        << qPrintable(session.mainOutput());
    EXPECT_TRUE(session.mainOutput().contains(knownKey) && session.mainOutput().contains(newKey)) << qPrintable(knownKey + u' ' + newKey);
    EXPECT_TRUE(filesIn(home).isEmpty());
    EXPECT_EQ(knownHosts(), trusted);
    session.expectFailedPublishLeftNothing(QStringLiteral("failed-sftp-host-key"));

    session.beginStep(QStringLiteral("ftp-server-gone"));
    ASSERT_TRUE(ftp.setPassword(kFtpPassword));
    publishTo(SharingWindow::kFtpRow);
    const QString onFtp = ftp.root() + QStringLiteral("/large.png");
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo(onFtp).size() > 0; }, std::chrono::seconds(60))) << qPrintable(session.mainOutput());
    ftp.stop();
    EXPECT_TRUE(session.main().waitForOutput(QStringLiteral("Publishing failed"))) << qPrintable(session.mainOutput());
    session.expectFailedPublishLeftNothing(QStringLiteral("failed-ftp-gone"));
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}
