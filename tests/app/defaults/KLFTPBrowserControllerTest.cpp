/*
 * Drives the remote folder browser from its login folder to a chosen or cancelled destination. The
 * browser asks its datasource for a folder and gets the listing or an error later through its
 * delegate, with buttons switched off while it waits; the scripted tests play the account's side
 * by calling list() or fail() themselves. Two further tests run the same path against real SFTP
 * and FTP servers and wait in the event loop for the answers. Those two replace process-wide
 * settings and reset them at the end.
 */
#include "app/publishing/KLFTPBrowserController.h"

#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLFTPAccount.h"
#include "shared/accounts/KLFTPBrowserDatasource.h"
#include "shared/accounts/KLFTPBrowserDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLSFTPAccount.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/FtpTestServer.h"
#include "testsupport/SshTestServer.h"

#include <QAbstractItemModel>
#include <QColumnView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An account as the browser sees it, answered by the test.
class ScriptedSource : public KLFTPBrowserDatasource
{
public:
    // Records the request without answering it, so a test can look at the browser while it waits.
    void changeRemoteDirectory(const QString &folder) override { asked.append(folder); }
    void createFolder(const QString &name, const QString &parent) override { created.append(parent + QLatin1Char('|') + name); }
    // The pointer is weak, so expired() tells a test that the browser has let its delegate go.
    void setBrowserDelegate(const std::weak_ptr<KLFTPBrowserDelegate> &delegate) override { browser = delegate; }
    // Cancel arrives here too, as an empty folder.
    void addDestination(const QString &folder) override { destinations.append(folder); }
    void flushFileFetchRequests() override { ++flushed; }
    QString remoteHome() const override { return home; }
    bool canHandleNetworkError() const override { return true; }

    // Answers at once in the caller's stack; lock() has to succeed, so it must be called before
    // selectPath() or cancelBrowserView() makes the browser let go.
    void list(const QString &folder, const QVariantList &entries) const { browser.lock()->serverDidLoadContentsOfDirectry(entries, folder); }
    // Carries no hint of what failed: the browser must know from its own state whether a listing
    // or a new folder was pending.
    void fail(KLAccount &sender) const { browser.lock()->didErrorOccured(platform::Error::make(QStringLiteral("test"), 550, QStringLiteral("No such folder")), sender); }

    QString home = QStringLiteral("/");
    QStringList asked;
    QStringList created;
    QStringList destinations;
    std::weak_ptr<KLFTPBrowserDelegate> browser;
    int flushed = 0;
};

// The permission string has the form of ls -l: its first letter, d here, marks a folder, and the
// tests use - for a file and l for a link.
QVariantMap folder(const QString &name)
{
    return { { kResourceName, name }, { kResourcePermission, QStringLiteral("drwxr-xr-x") } };
}

QVariantMap file(const QString &name)
{
    return { { kResourceName, name }, { kResourcePermission, QStringLiteral("-rw-r--r--") } };
}

QStringList popUpItems(const KLFTPBrowserController &browser)
{
    QStringList items;
    for (int index = 0; index < browser.pathPopUp()->count(); ++index)
        items.append(browser.pathPopUp()->itemText(index));
    return items;
}

class KLFTPBrowserControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The datasource comes first because switching home has to ask it for the login folder.
        // Each test then starts with "/" requested and not yet answered.
        browser.setDatasource(source);
        browser.switchToHomeDirectory();
    }
    // Opens the entry of the folder open now by its name.
    void open(const QString &name)
    {
        const QAbstractItemModel *model = browser.browserView()->model();
        // At the login folder no index is current, and an invalid parent makes the model give its
        // top-level rows.
        const QModelIndex parent = browser.browserView()->currentIndex();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex entry = model->index(row, 0, parent);
            if (entry.data().toString() == name) {
                // Making the entry current is what opens it and sends the request for its listing.
                browser.browserView()->setCurrentIndex(entry);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << name.toStdString();
    }

    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    KLFTPBrowserController browser;
    std::shared_ptr<KLAccount> sender = KLAccountClasses::createAccount(kFTPSiteId, { { kPublishSiteIdKey, kFTPSiteId } });
};

} // namespace

// The login folder "/" lists first; folders and links open, files do not; a
// link shows its name alone; taking with nothing selected takes the login
// folder and lets the account go.
TEST_F(KLFTPBrowserControllerTest, TheLoginFolderListsFirstAndIsTakenWhenNothingIsSelected)
{
    ASSERT_EQ(source->asked, QStringList { QStringLiteral("/") });
    EXPECT_FALSE(browser.takeButton()->isEnabled());
    // The link entry carries its target after the arrow, as a long listing prints it; the model
    // must cut the text at the arrow.
    source->list(QStringLiteral("/"), { folder(QStringLiteral("www")), file(QStringLiteral("notes.txt")), QVariantMap { { kResourceName, QStringLiteral("current -> www") }, { kResourcePermission, QStringLiteral("lrwxrwxrwx") } } });
    const QAbstractItemModel *model = browser.browserView()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("current"));
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEnabled);
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsEnabled);
    EXPECT_TRUE(model->flags(model->index(2, 0)) & Qt::ItemIsEnabled);
    EXPECT_EQ(popUpItems(browser), QStringList { QStringLiteral("/") });
    EXPECT_TRUE(browser.takeButton()->isEnabled());
    EXPECT_TRUE(browser.newFolderButton()->isEnabled());

    open(QStringLiteral("current"));
    // The link is asked for by its own name; the server is left to follow it.
    EXPECT_EQ(source->asked.last(), QStringLiteral("/current"));
    // The request for /current stays unanswered; clearing the current index brings the browser
    // back to having no selection.
    browser.browserView()->selectionModel()->clearCurrentIndex();
    browser.selectPath();
    EXPECT_EQ(source->destinations, QStringList { QStringLiteral("/") });
    // Taking a folder ends the session: the delegate is released, pending fetches are flushed once
    // and the columns are emptied.
    EXPECT_TRUE(source->browser.expired());
    EXPECT_EQ(source->flushed, 1);
    EXPECT_EQ(browser.browserView()->model()->rowCount(), 0);
}

TEST_F(KLFTPBrowserControllerTest, BackAndForwardReturnToTheSameFolderAndAnotherFolderClearsForward)
{
    // SetUp has already asked for "/", so the new home takes effect with a second switch.
    source->home = QStringLiteral("/home/ann");
    browser.switchToHomeDirectory();
    source->list(QStringLiteral("/home/ann"), { folder(QStringLiteral("www")) });
    open(QStringLiteral("www"));
    EXPECT_FALSE(browser.takeButton()->isEnabled() && browser.newFolderButton()->isEnabled());
    source->list(QStringLiteral("/home/ann/www"), { folder(QStringLiteral("a")), folder(QStringLiteral("b")) });
    open(QStringLiteral("a"));
    source->list(QStringLiteral("/home/ann/www/a"), {});
    EXPECT_EQ(browser.currentPath(), QStringLiteral("/home/ann/www/a"));
    // Levels above the login folder are left out: home does not appear after ann.
    EXPECT_EQ(popUpItems(browser), (QStringList { QStringLiteral("a"), QStringLiteral("www"), QStringLiteral("ann") }));

    browser.backButton()->click();
    EXPECT_EQ(browser.currentPath(), QStringLiteral("/home/ann/www"));
    // Back asks the server for the folder again, and the test has to answer that too.
    EXPECT_EQ(source->asked.last(), QStringLiteral("/home/ann/www"));
    source->list(QStringLiteral("/home/ann/www"), { folder(QStringLiteral("a")), folder(QStringLiteral("b")) });
    ASSERT_TRUE(browser.forwardButton()->isEnabled());
    browser.forwardButton()->click();
    EXPECT_EQ(browser.currentPath(), QStringLiteral("/home/ann/www/a"));
    EXPECT_FALSE(browser.forwardButton()->isEnabled());

    // Going back once more gives Forward something to lose when b is opened instead of a.
    browser.backButton()->click();
    source->list(QStringLiteral("/home/ann/www"), { folder(QStringLiteral("a")), folder(QStringLiteral("b")) });
    open(QStringLiteral("b"));
    EXPECT_EQ(browser.currentPath(), QStringLiteral("/home/ann/www/b"));
    EXPECT_FALSE(browser.forwardButton()->isEnabled());

    // The disclosure folds the columns away and brings them back.
    browser.browserSheetpanel()->show();
    browser.detailButton()->setChecked(true);
    // isVisible() is true only when every parent is shown too, which is why the panel is shown
    // first.
    EXPECT_FALSE(browser.browserView()->isVisible());
    EXPECT_TRUE(browser.pathPopUp()->isVisible());
    browser.detailButton()->setChecked(false);
    EXPECT_TRUE(browser.browserView()->isVisible());

    // The path menu's last item is the login folder.
    browser.popUpMenuSelection(2);
    // The menu holds b, www and ann, so item 2 is ann; going there leaves nothing to go back to.
    EXPECT_EQ(browser.currentPath(), QStringLiteral("/home/ann"));
    EXPECT_FALSE(browser.backButton()->isEnabled());
}

// A name listed already only beeps; a new one is made in the folder open now,
// which is then listed with it selected, and the new folder opened.
TEST_F(KLFTPBrowserControllerTest, ANewFolderIsMadeInTheOpenFolderAndOpened)
{
    source->list(QStringLiteral("/"), { folder(QStringLiteral("www")) });
    open(QStringLiteral("www"));
    source->list(QStringLiteral("/www"), { folder(QStringLiteral("a")) });
    browser.createNewFolder();
    EXPECT_TRUE(browser.folderNamePanel()->isVisible());
    EXPECT_EQ(browser.newFolderNameField()->text(), QStringLiteral("untitled folder"));
    browser.newFolderNameField()->setText(QStringLiteral("a"));
    browser.sendNewFolderName();
    // The name a is already listed in /www, so nothing is sent and the panel stays open for
    // another name.
    EXPECT_TRUE(source->created.isEmpty());
    EXPECT_TRUE(browser.folderNamePanel()->isVisible());

    browser.newFolderNameField()->setText(QStringLiteral("new"));
    browser.sendNewFolderName();
    EXPECT_EQ(source->created, QStringList { QStringLiteral("/www|new") });
    EXPECT_FALSE(browser.folderNamePanel()->isVisible());
    EXPECT_FALSE(browser.newFolderButton()->isEnabled());
    // Finding the new name in this listing makes the browser open /www/new and ask for it in turn.
    source->list(QStringLiteral("/www"), { folder(QStringLiteral("a")), folder(QStringLiteral("new")) });
    EXPECT_EQ(browser.currentPath(), QStringLiteral("/www/new"));
    EXPECT_EQ(source->asked.last(), QStringLiteral("/www/new"));
}

TEST_F(KLFTPBrowserControllerTest, TheNameFieldTakesOneComponentOfAtMost250Characters)
{
    const auto alerts = testsupport::AlertRecorder::install();
    browser.createNewFolder();
    QLineEdit *field = browser.newFolderNameField();
    field->clear();
    // Typed key by key, as the user would, so that the field's own checks see each character; the
    // slash is dropped without an alert.
    QTest::keyClicks(field, QStringLiteral("x/y"));
    EXPECT_EQ(field->text(), QStringLiteral("xy"));
    EXPECT_TRUE(browser.addNewFolderButton()->isEnabled());
    EXPECT_TRUE(alerts->alerts.isEmpty());

    // With 249 characters in place, b makes 250 and c is refused with an alert.
    field->setText(QString(249, QLatin1Char('a')));
    QTest::keyClicks(field, QStringLiteral("bc"));
    EXPECT_EQ(field->text().size(), 250);
    EXPECT_FALSE(browser.addNewFolderButton()->isEnabled());
    EXPECT_FALSE(alerts->alerts.isEmpty());
    // The presenter is shared by the process, so the recorder must not stay in it for later tests.
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// Errors show one alert at a time; after a listing's error New Folder stays
// off, after a folder creation's it is on again. Cancel takes nothing.
TEST_F(KLFTPBrowserControllerTest, ErrorsShowOneAlertAtATimeAndCancelTakesNothing)
{
    source->list(QStringLiteral("/"), { folder(QStringLiteral("www")) });
    open(QStringLiteral("www"));
    // The second error comes while the first alert is still open and must not add another message
    // box.
    source->fail(*sender);
    source->fail(*sender);
    ASSERT_TRUE(browser.errorAlert());
    EXPECT_EQ(browser.browserSheetpanel()->findChildren<QMessageBox *>().size(), 1);
    EXPECT_FALSE(browser.newFolderButton()->isEnabled());
    browser.errorAlert()->done(QMessageBox::Ok);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !browser.errorAlert(); }));

    browser.createNewFolder();
    browser.newFolderNameField()->setText(QStringLiteral("new"));
    browser.sendNewFolderName();
    source->fail(*sender);
    EXPECT_TRUE(browser.errorAlert());
    EXPECT_TRUE(browser.newFolderButton()->isEnabled());

    browser.cancelBrowserView();
    EXPECT_EQ(source->destinations, QStringList { QString() });
    EXPECT_TRUE(source->browser.expired());
}

// Against the tests' own sshd: the home folder listed over a connection the
// first listing opens, a folder opened, a new one made in it (0755) and taken.
TEST(KLFTPBrowserControllerSftp, ListsTheServerMakesAFolderAndTakesIt)
{
    const SshTestServer server;
    // Comes before the shared settings below, so a skipped run has changed none of them.
    SKIP_UNLESS_SERVING(server);
    // Passwords are kept in memory, away from the desktop's keyring; the host key question is
    // answered with yes, as nobody is there to be asked.
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    KLSFTPAccount::setHostKeyQuestion([](const platform::SshHostKey &, KLSFTPAccount &) { return true; });
    // The paths are compared with those the server reports, so links in the home path have to be
    // resolved first.
    const QString home = QDir(server.home()).canonicalPath();
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("shots")));
    // The folder is made by the user running the test, and the login user must own it to create a
    // folder inside.
    ASSERT_EQ(::chown(QFile::encodeName(home + QStringLiteral("/shots")).constData(), SshTestServer::kUserId, SshTestServer::kUserId), 0);
    const auto account = std::make_shared<KLSFTPAccount>();
    account->initializeAccountInfo({ { kPublishSiteIdKey, kSFTPSiteId }, { kAccountIdKey, QStringLiteral("3") }, { kSiteName, kSFTP }, { KProtocolURL, QStringLiteral("127.0.0.1") }, { kProtocolPortNumber, QString::number(server.port()) }, { kUserName, SshTestServer::kUser }, { kUserPassword, SshTestServer::kPassword } });
    {
        KLFTPBrowserController browser;
        browser.setDatasource(account);
        browser.switchToHomeDirectory();
        browser.browserSheetpanel()->show();
        // An error ends the wait too, so a failure shows its own text at once instead of a
        // timeout.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser.takeButton()->isEnabled() || browser.errorAlert(); }));
        ASSERT_FALSE(browser.errorAlert()) << browser.errorAlert()->informativeText().toStdString();
        ASSERT_TRUE(browser.currentEntryNames().contains(QStringLiteral("shots")));
        const QAbstractItemModel *model = browser.browserView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == QStringLiteral("shots"))
                browser.browserView()->setCurrentIndex(model->index(row, 0));
        }
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser.newFolderButton()->isEnabled() || browser.errorAlert(); }));
        browser.createNewFolder();
        // The umlaut and the space check that the name survives the way to the server and back.
        browser.newFolderNameField()->setText(QStringLiteral("März 2026"));
        browser.sendNewFolderName();
        const QString made = home + QStringLiteral("/shots/März 2026");
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser.currentPath() == made || browser.errorAlert(); }));
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser.newFolderButton()->isEnabled() || browser.errorAlert(); }));
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0);
        // The mask drops the file type bits that st_mode also holds, leaving the permissions to
        // compare.
        EXPECT_EQ(info.st_mode & 07777, 0755u);

        // Pictures are saved when the variable names a folder; otherwise the test goes on without
        // them. The dark one comes from changing the panel's palette in place.
        const QString shots = qEnvironmentVariable("PIXMOSA_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            browser.browserSheetpanel()->grab().save(shots + QStringLiteral("/remote-browser-light.png"));
            QPalette dark = browser.browserSheetpanel()->palette();
            dark.setColor(QPalette::Window, QColor(40, 40, 40));
            dark.setColor(QPalette::WindowText, Qt::white);
            dark.setColor(QPalette::Base, QColor(30, 30, 30));
            dark.setColor(QPalette::Text, Qt::white);
            dark.setColor(QPalette::Button, QColor(60, 60, 60));
            dark.setColor(QPalette::ButtonText, Qt::white);
            browser.browserSheetpanel()->setPalette(dark);
            browser.browserSheetpanel()->grab().save(shots + QStringLiteral("/remote-browser-dark.png"));
        }
        browser.selectPath();
        // A taken folder becomes the account's last category, with its full path under kFilePath.
        EXPECT_EQ(account->getCategories().last().toMap().value(kFilePath).toString(), made);
    }
    KLSFTPAccount::setHostKeyQuestion({});
    platform::SecretStore::setShared(nullptr);
}

// The same against the tests' FTP server, through the FTP plug-in.
TEST(KLFTPBrowserControllerFtp, ListsTheServerMakesAFolderAndTakesIt)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("album")));
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    {
        // The account is given a plain pointer to the processor, so the processor is declared
        // first and destroyed last.
        KLPublishRequestProcessor processor(KLPublishRequestProcessor::builtInPlugInsPath());
        const auto account = std::make_shared<KLFTPAccount>(&processor);
        account->initializeAccountInfo({ { kPublishSiteIdKey, kFTPSiteId }, { kAccountIdKey, QStringLiteral("6") }, { kSiteName, kFTP }, { KProtocolURL, QStringLiteral("127.0.0.1") }, { kProtocolPortNumber, QString::number(server.port()) }, { kUserName, FtpTestServer::kUser }, { kUserPassword, FtpTestServer::kPassword } });
        KLFTPBrowserController browser;
        browser.setDatasource(account);
        browser.switchToHomeDirectory();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser.takeButton()->isEnabled() || browser.errorAlert(); }));
        ASSERT_FALSE(browser.errorAlert()) << browser.errorAlert()->informativeText().toStdString();
        const QAbstractItemModel *model = browser.browserView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == QStringLiteral("album"))
                browser.browserView()->setCurrentIndex(model->index(row, 0));
        }
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser.newFolderButton()->isEnabled() || browser.errorAlert(); }));
        // The server decides how its root appears in paths, so the browser's own path is the base
        // for the later comparison.
        const QString album = browser.currentPath();
        ASSERT_TRUE(album.endsWith(QStringLiteral("/album"))) << album.toStdString();
        browser.createNewFolder();
        browser.newFolderNameField()->setText(QStringLiteral("new one"));
        browser.sendNewFolderName();
        // Both parts must hold at the same moment: the new folder is open and its listing has
        // arrived.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return (browser.currentPath().endsWith(QStringLiteral("/new one")) && browser.newFolderButton()->isEnabled()) || browser.errorAlert(); }));
        ASSERT_FALSE(browser.errorAlert()) << browser.errorAlert()->informativeText().toStdString();
        EXPECT_TRUE(QFileInfo(server.root() + QStringLiteral("/album/new one")).isDir());
        browser.selectPath();
        EXPECT_EQ(account->getCategories().last().toMap().value(kFilePath).toString(), album + QStringLiteral("/new one"));
    }
    platform::SecretStore::setShared(nullptr);
}
