#include "app/defaults/KLEvernotePreferenceController.h"
#include "app/defaults/KLFTPPrefUIController.h"
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/defaults/KLPreferencesUISession.h"
#include "app/publishing/KLFTPBrowserController.h"
#include "app/publishing/KLSSHHostKeySheet.h"

#include "BlogAnswerToTheProgram.h"
#include "NotesService.h"

#include "../PreferencesTestSupport.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLSFTPAccount.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SshTestServer.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QColumnView>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class SharingOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(client.isConnected());
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        // Routes the question about an unknown host to the real sheet, so the SFTP test can answer
        // it with a click. The hook is static and outlives the test, hence the reset in TearDown.
        KLSFTPAccount::setHostKeyQuestion(&KLSSHHostKeySheet::askToTrust);
        session = KLPreferencesUISession::sessionHandler();
        // Tab 5 is the sharing pane; it is set before the session starts.
        session->setInputTab(5);
        session->startSession();
        window = session->preferenceController()->window();
        // A click sent by the X server reaches the window once it is mapped, so the tests wait for
        // that and for activation first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override
    {
        // Cleared before the session ends, and also when SetUp stopped early and left no session.
        KLSFTPAccount::setHostKeyQuestion({});
        if (session) {
            session->endSession();
            EXPECT_TRUE(testsupport::processEventsUntil([&] {
                // The controller goes through a deferred delete, which has to be sent by hand here
                // because no event loop is running around the test.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return !session->isSessionRunning();
            }));
        }
        platform::SecretStore::setShared(nullptr);
    }
    // Aims at the middle of the widget in screen coordinates. The widget must already have its
    // final place, or the click lands beside it.
    void click(QWidget *widget) { client.click(widget->mapToGlobal(widget->rect().center())); }
    void photograph(QWidget *shown, const QString &name)
    {
        client.sync();
        // The shot is taken from the screen, so it shows whatever covers that rectangle at the
        // moment.
        const QImage shot = client.shownScreen(QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()));
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/defaults/x11/%1.png").arg(name)));
    }
    // Selects the account of the site that the first opening made; its pane.
    KLSitePrefCommonController *showAccountOfSite(const QString &siteId)
    {
        KLPreferenceShareController &share = session->preferenceController()->preferenceShareController();
        const auto &accounts = KLAccountsManager::sharedAccountsManager().accountInformation();
        // An account's index serves as its table row, so this relies on both being in the same
        // order. With several accounts of one site the last is left selected; with none the
        // selection stays as it was, and the callers check the pane they get.
        for (size_t row = 0; row < accounts.size(); ++row) {
            if (accounts[row]->siteId() == siteId)
                share.accountsTableView()->setCurrentIndex(share.accountsTableView()->model()->index(int(row), 0));
        }
        // The pane is asked for after the selection, since it follows the current row.
        return share.activePane();
    }
    // Signs the shown account in with its pane's button; answer() plays the
    // user at the site once the browser was sent there.
    void signInWithTheButton(KLEvernotePreferenceController &pane, const QList<QUrl> &opened, const std::function<void()> &answer)
    {
        // Held on its own so that the waits below watch the same account whatever the pane shows
        // later.
        const std::shared_ptr<KLAccount> account = pane.getActiveAccount();
        ASSERT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign In"));
        click(pane.authorizeButton());
        // The list of opened addresses is passed by reference; a copy would never grow and this
        // wait would run out. An alert ends the wait as well.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty() || !alerts->alerts.isEmpty(); }));
        answer();
        // The account fetches its list once signed in.
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            // Three things must hold together: signed in, list fetched, and the button usable
            // again. Checking isValidated() alone could let the test go on before the list has
            // arrived.
            return (account->isValidated() && !account->getCategories().isEmpty() && pane.authorizeButton()->isEnabled()) || !alerts->alerts.isEmpty();
        }));
        // The message after << is built only when the assertion fails, so first() is not called on
        // an empty list.
        ASSERT_TRUE(alerts->alerts.isEmpty()) << alerts->alerts.first().informativeText.toStdString();
        EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign Out"));
    }

    TestDesktop client { qgetenv("DISPLAY") };
    preferencestest::RegisteredServices services;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    std::shared_ptr<KLPreferencesUISession> session;
    QWidget *window = nullptr;
};

} // namespace

// Through the window as the user goes: the server filled in, Authenticate
// clicked, the unknown host's sheet answered with Connect, Browse clicked,
// a folder opened and a new one made in it.
TEST_F(SharingOnX11, AnSftpServerIsTrustedBrowsedAndGivenANewFolder)
{
    // The server lives as long as the test body, and the test is skipped where it cannot serve.
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    // Symbolic links are resolved, because the browser's path is later compared with this string
    // letter for letter.
    const QString home = QDir(server.home()).canonicalPath();
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("shots")));
    // The folder was made by the user running the test. It is handed to the login account, which
    // needs to create "Trip" inside it.
    ASSERT_EQ(::chown(QFile::encodeName(home + QStringLiteral("/shots")).constData(), SshTestServer::kUserId, SshTestServer::kUserId), 0);
    // The static_cast checks nothing by itself; the site id compared below confirms that the SFTP
    // account's pane is showing.
    auto *pane = static_cast<KLFTPPrefUIController *>(showAccountOfSite(kSFTPSiteId));
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->getActiveAccount()->siteId(), kSFTPSiteId);
    pane->serverField()->setText(QStringLiteral("127.0.0.1"));
    // The port is whatever the server got, so it is read from the server and not fixed.
    pane->portField()->setText(QString::number(server.port()));
    pane->userField()->setText(SshTestServer::kUser);
    pane->passwordField()->setText(SshTestServer::kPassword);
    pane->webAddressField()->setText(QStringLiteral("example.org/shots"));
    photograph(window, QStringLiteral("sharing-sftp"));

    // The sheet runs a loop of its own: it is photographed and answered from inside it.
    bool asked = false;
    QTimer answer;
    // The timer keeps firing inside the sheet's own loop, where the code after the click cannot
    // run.
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto *sheet = dynamic_cast<KLSSHHostKeySheet *>(QApplication::activeModalWidget());
        // Ticks before the sheet is fully up are passed over. The asked flag stops later ticks
        // from answering twice.
        if (!sheet || !sheet->isVisible() || !sheet->trustButton()->isVisible() || asked)
            return;
        // Set before the wait below, which processes events itself and so lets this timer fire
        // again.
        asked = true;
        // A failure is noted without returning: the button must still be clicked, or the sheet's
        // loop would not end.
        if (!QTest::qWaitForWindowExposed(sheet))
            ADD_FAILURE() << "the sheet was not shown";
        photograph(sheet, QStringLiteral("sharing-unknown-host"));
        click(sheet->trustButton());
    });
    // Started before the click, since the sheet may open and block as soon as the click is
    // handled.
    answer.start(20);
    click(pane->authenticateButton());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return pane->getActiveAccount()->isValidated() || !alerts->alerts.isEmpty(); }));
    answer.stop();
    // Without this check a sign-in that skipped the question would pass as well.
    EXPECT_TRUE(asked);
    ASSERT_TRUE(pane->getActiveAccount()->isValidated());

    // Being validated and having Browse enabled are separate states, so the second gets a wait of
    // its own.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return pane->browseButton()->isEnabled(); }));
    // The pane lays itself out again once the sign-in is shown as proved, and
    // a click aimed before that misses the button: a user clicks again.
    const auto listed = [&] { return pane->browserController() && pane->browserController()->takeButton()->isEnabled(); };
    // At most five clicks with up to three seconds for each, about 15 seconds in total. The inner
    // wait's result is ignored because listed() is asserted after the loop.
    for (int attempt = 0; attempt < 5 && !listed(); ++attempt) {
        click(pane->browseButton());
        testsupport::processEventsUntil(listed, std::chrono::seconds(3));
    }
    ASSERT_TRUE(listed());
    KLFTPBrowserController *browser = pane->browserController();
    const QAbstractItemModel *model = browser->browserView()->model();
    // The home folder's rows are searched by name, as other entries may be there. Making "shots"
    // current opens it in the column view.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == QStringLiteral("shots"))
            browser->browserView()->setCurrentIndex(model->index(row, 0));
    }
    // The button becomes usable again when the opened folder is ready, so "Trip" is created in
    // "shots" and not in the home folder.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser->newFolderButton()->isEnabled(); }));
    click(browser->newFolderButton());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser->folderNamePanel()->isVisible(); }));
    browser->newFolderNameField()->setText(QStringLiteral("Trip"));
    click(browser->addNewFolderButton());
    // Two conditions: the browser has moved into the new folder, and it has finished doing so.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser->currentPath() == home + QStringLiteral("/shots/Trip") && browser->newFolderButton()->isEnabled(); }));
    // Checked on the disk behind the server, independently of what the browser displays.
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/shots/Trip")).isDir());
    photograph(browser->browserSheetpanel(), QStringLiteral("sharing-remote-browser"));
    click(browser->takeButton());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !browser->browserSheetpanel()->isVisible(); }));
    // The folder taken from the browser is expected as the last entry of the account's
    // destinations, with its full path.
    EXPECT_EQ(pane->getActiveAccount()->getCategories().last().toMap().value(kFilePath).toString(), home + QStringLiteral("/shots/Trip"));
    photograph(window, QStringLiteral("sharing-sftp-destinations"));
}

// The notes site's pane: Sign In sends the browser to the service, which
// sends it back to the program's listener; the account is signed in and
// lists its notebooks; Sign Out signs it out.
TEST_F(SharingOnX11, TheNotesAccountSignsInThroughTheBrowserAndListsItsNotebooks)
{
    const NotesService notes;
    // A port of 0 or less means that the service is not up.
    ASSERT_GT(notes.port(), 0) << "python3 with python3-thrift did not start";
    const PluginSiteSurroundings surroundings;
    ASSERT_TRUE(notes.pointThePluginHere());
    // The dynamic_cast gives nullptr when another kind of pane is active, which the next line
    // catches.
    auto *pane = dynamic_cast<KLEvernotePreferenceController *>(showAccountOfSite(kEverNoteSiteid));
    ASSERT_NE(pane, nullptr);
    // The answer is empty: the service itself sends the browser back, so the test has nothing to
    // play.
    signInWithTheButton(*pane, surroundings.opened, [] {});
    // Kept so that the same account can be watched through signing out.
    const std::shared_ptr<KLAccount> account = pane->getActiveAccount();
    EXPECT_EQ(account->getCategoryNameAtIndex(0), QStringLiteral("Travel"));
    photograph(window, QStringLiteral("sharing-notes-signed-in"));

    click(pane->authorizeButton());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !account->isValidated(); }));
    // Signing out must also empty the list of notebooks, not just clear the signed-in state.
    EXPECT_TRUE(account->getCategories().isEmpty());
    EXPECT_EQ(pane->authorizeButton()->text(), QStringLiteral("Sign In"));
}

// The blog site's pane: Sign In sends the browser to the service; the
// service's answer comes back to the program as an address of its scheme.
TEST_F(SharingOnX11, TheBlogAccountSignsInThroughTheProgramsAddressAndListsItsBlogs)
{
    FakeBlogService blogs;
    // One blog named "walker"; the same name is expected as the first category after signing in.
    blogs.blogs = { QJsonObject { { QStringLiteral("name"), QStringLiteral("walker") }, { QStringLiteral("url"), QStringLiteral("https://walker.example.org/") } } };
    const PluginSiteSurroundings surroundings(false);
    ASSERT_TRUE(blogs.pointThePluginHere());
    auto *pane = dynamic_cast<KLEvernotePreferenceController *>(showAccountOfSite(kTumblrSiteId));
    ASSERT_NE(pane, nullptr);
    // The same controller class serves both sites, but for this one it builds no account name
    // field.
    EXPECT_EQ(pane->accountNameField(), nullptr);
    EXPECT_TRUE(pane->copyToClipBoardBox()->isChecked());
    // Here the answer does not arrive by itself: the callback hands it to the program once the
    // browser was sent out.
    signInWithTheButton(*pane, surroundings.opened, [&] { handBlogAnswerToTheProgram(blogs); });
    EXPECT_EQ(pane->getActiveAccount()->getCategoryNameAtIndex(0), QStringLiteral("walker"));
    photograph(window, QStringLiteral("sharing-blog-signed-in"));
    click(pane->authorizeButton());
    // This is the last step, so EXPECT is enough; nothing after it depends on the sign-out.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !pane->getActiveAccount()->isValidated(); }));
}
