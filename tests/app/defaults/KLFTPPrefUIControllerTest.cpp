/*
 * Tests the settings pane for FTP and SFTP accounts, alone and inside the Sharing pane. The tests
 * load an account into the pane, type into its fields or click its buttons, and then compare the
 * account's stored properties with what the pane shows. Signing in, browsing and publishing run
 * against the tests' own servers and finish in the event loop. The accounts, the secret store, the
 * host key question and the user defaults are shared by the process, so the fixtures reset what
 * they use before or after each case.
 */
#include "app/defaults/KLFTPPrefUIController.h"

#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLFTPBrowserController.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/FtpTestServer.h"

#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLSFTPAccount.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SshTestServer.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The account has an id and a site name but no server, user or password; each test adds what it
// needs.
std::shared_ptr<KLAccount> serverAccount(const QString &siteId)
{
    return KLAccountClasses::createAccount(siteId, { { kPublishSiteIdKey, siteId }, { kAccountIdKey, QStringLiteral("5") }, { kSiteName, siteId == kFTPSiteId ? kFTP : kSFTP } });
}

class LinkRecorder : public KLAppPublishDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { links.append(info); }
    void didErrorOccured(const platform::Error &, KLAccount &) override { ++errors; }
    QList<QVariantMap> links;
    int errors = 0;
};

class KLFTPPrefUIControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        // Accounts an earlier case left would give this one's a numbered default name.
        KLAccountsManager::sharedAccountsManager().accountInformation().clear();
    }
    void TearDown() override
    {
        // The question set by a test would otherwise still answer for the next one.
        KLSFTPAccount::setHostKeyQuestion({});
        platform::SecretStore::setShared(nullptr);
    }
};

} // namespace

TEST_F(KLFTPPrefUIControllerTest, ThePortDefaultsBySiteAndAuthenticateWaitsForEveryField)
{
    KLFTPPrefUIController pane;
    pane.loadAccount(serverAccount(kFTPSiteId), nullptr);
    EXPECT_EQ(pane.portField()->text(), QStringLiteral("21"));
    // The same pane takes a second account, so the port shown must follow the account and not stay
    // at 21.
    pane.loadAccount(serverAccount(kSFTPSiteId), nullptr);
    EXPECT_EQ(pane.portField()->text(), QStringLiteral("22"));
    EXPECT_EQ(pane.passwordField()->echoMode(), QLineEdit::Password);

    struct Case
    {
        QString server, port, user, password;
        bool enabled;
    };
    // Each false case spoils one field of the first: port 0, no port, 70000, which is above the
    // highest port 65535, no server, and no password.
    const Case cases[] = {
        { QStringLiteral("example.org"), QStringLiteral("22"), QStringLiteral("ann"), QStringLiteral("pw"), true },
        { QStringLiteral("example.org"), QStringLiteral("0"), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QStringLiteral("example.org"), QString(), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QStringLiteral("example.org"), QStringLiteral("70000"), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QString(), QStringLiteral("22"), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QStringLiteral("example.org"), QStringLiteral("22"), QStringLiteral("ann"), QString(), false },
    };
    for (const Case &c : cases) {
        pane.serverField()->setText(c.server);
        pane.portField()->setText(c.port);
        pane.userField()->setText(c.user);
        pane.passwordField()->setText(c.password);
        EXPECT_EQ(pane.authenticateButton()->isEnabled(), c.enabled) << c.port.toStdString() << " " << c.server.toStdString();
    }
}

// Through the pane as the user goes: the server filled in, Authenticate, the
// login folder as first destination, and the example link as a publish gives it.
namespace {

// The desktop's keyring as the pane sees it: secrets that outlive the program.
class KeyringStore : public platform::MemorySecretStore
{
public:
    // The secrets still live in memory here; only the answer differs, and the pane's text depends
    // on it.
    bool keepsSecretsAfterExit() const override { return true; }
};

} // namespace

// A signed-in account shows "Connected" while it has its password: for this
// session only without a keyring, and not at all once the password is gone
// (a restart without a keyring), when the account is to be signed in again.
TEST_F(KLFTPPrefUIControllerTest, ConnectedIsShownWhileThePasswordIsKeptAndSaysHowLong)
{
    struct Case
    {
        const char *name;
        bool keyring;
        QByteArray password;
        QString status;
    };
    const Case cases[] = {
        { "keyring", true, "pw", QStringLiteral("Connected") },
        { "memory", false, "pw",
          QStringLiteral("Connected until %1 quits (no keyring keeps the password)").arg(KLAppInfo::appName()) },
        { "after a restart without a keyring", false, {}, QString() },
    };
    for (const Case &c : cases) {
        // The store is put in place before the account gets its secret, so that the account and
        // the pane work with the same one.
        if (c.keyring)
            platform::SecretStore::setShared(std::make_unique<KeyringStore>());
        else
            platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        const auto account = serverAccount(kFTPSiteId);
        // Marks the account as signed in without any server. With the empty password of the last
        // case this mark is not enough and the status stays empty.
        account->setIsValidated(true);
        account->setSecret(c.password);
        KLFTPPrefUIController pane;
        pane.loadAccount(account, nullptr);
        EXPECT_EQ(pane.status(), c.status) << c.name;
    }
}

TEST_F(KLFTPPrefUIControllerTest, AuthenticateSignsInAndTheExampleLinkIsThePublishedOne)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    KLSFTPAccount::setHostKeyQuestion([](const platform::SshHostKey &, KLSFTPAccount &) { return true; });
    const auto account = serverAccount(kSFTPSiteId);
    KLFTPPrefUIController pane;
    pane.view()->resize(460, 560);
    pane.loadAccount(account, nullptr);
    pane.serverField()->setText(QStringLiteral("127.0.0.1"));
    pane.portField()->setText(QString::number(server.port()));
    pane.userField()->setText(SshTestServer::kUser);
    pane.passwordField()->setText(SshTestServer::kPassword);
    pane.webAddressField()->setText(QStringLiteral("example.org/shots"));
    pane.authenticateButton()->click();
    // The button comes on again after a failed attempt, so the wait ends either way.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return account->isValidated() || pane.authenticateButton()->isEnabled(); }));
    ASSERT_TRUE(account->isValidated()) << pane.status().toStdString();
    EXPECT_EQ(account->getPropertyforkey(kWebAddress), QStringLiteral("http://example.org/shots"));
    const QString home = QDir(server.home()).canonicalPath();
    // Signing in adds the login folder as a destination: column 1 has the full path, column 0 the
    // last part of it.
    ASSERT_EQ(pane.destinations()->rowCount(), 1);
    EXPECT_EQ(pane.destinations()->item(0, 1)->text(), home);
    EXPECT_EQ(pane.destinations()->item(0, 0)->text(), QFileInfo(home).fileName());
    // The password belongs in the secret store; the data for the user defaults must not carry it.
    EXPECT_FALSE(account->getUserDefaultsData()->contains(kUserPassword));

    // Browse opens the server's folders on the account, from its home.
    ASSERT_TRUE(pane.browseButton()->isEnabled());
    pane.browseButton()->click();
    // The pointer is still used after Cancel, so the pane has to keep the browser alive when its
    // window closes.
    KLFTPBrowserController *browser = pane.browserController();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser->takeButton()->isEnabled(); }));
    EXPECT_TRUE(browser->browserSheetpanel()->isVisible());
    EXPECT_EQ(browser->currentPath(), home);
    browser->cancelButton()->click();
    EXPECT_FALSE(browser->browserSheetpanel()->isVisible());
    // Cancel passes the account an empty folder, which must not turn into a second row.
    EXPECT_EQ(pane.destinations()->rowCount(), 1);

    const QString example = pane.exampleLink();
    QTemporaryDir local;
    // The file gets the name at the end of the example link, so that publishing it should lead to
    // exactly that link.
    const QString name = example.section(QLatin1Char('/'), -1);
    QFile file(local.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    const auto recorder = std::make_shared<LinkRecorder>();
    account->publishItems({ QVariantMap { { kPublishDocumentKey, QStringLiteral("doc") }, { kPublishImageUrl, file.fileName() } } },
                          account->getCategories().value(0).toMap(), recorder);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !recorder->links.isEmpty() || recorder->errors > 0; }));
    ASSERT_EQ(recorder->links.size(), 1);
    EXPECT_EQ(recorder->links[0].value(QStringLiteral("doc")).toString(), example);

    const QString shots = qEnvironmentVariable("PIXMOSA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        pane.view()->grab().save(shots + QStringLiteral("/server-pane-light.png"));
        QPalette dark = pane.view()->palette();
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, Qt::white);
        pane.view()->setPalette(dark);
        pane.view()->setAutoFillBackground(true);
        pane.view()->grab().save(shots + QStringLiteral("/server-pane-dark.png"));
    }
}

TEST_F(KLFTPPrefUIControllerTest, TheWebAddressIsCompletedAndTheExampleFollowsFoldersFormatAndAppendPaths)
{
    const QString file = KLAppInfo::appName() + QStringLiteral("_Capture.");
    struct Case
    {
        QString typed, stored;
        QStringList destinations;
        bool appendPaths;
        QString format, example;
    };
    // With no folder, or with "/" alone, the word paths stands where a folder would go. With an
    // empty address the example falls back to an address of its own, while the stored one stays
    // empty; of the two folders it shows /srv/my shots, with the space as %20. With append off,
    // /srv/www is left out and the file name follows the host.
    const Case cases[] = {
        { QStringLiteral("www.example.org/shots"), QStringLiteral("http://www.example.org/shots"), {}, true, QStringLiteral("PNG"), QStringLiteral("http://www.example.org/shots/paths/") + file + QStringLiteral("png") },
        { QStringLiteral("ftp://files.example.org"), QStringLiteral("ftp://files.example.org"), { QStringLiteral("/") }, true, QStringLiteral("JPG"), QStringLiteral("ftp://files.example.org/paths/") + file + QStringLiteral("jpg") },
        { QString(), QString(), { QStringLiteral("/"), QStringLiteral("/srv/my shots") }, true, QStringLiteral("GIF"), QStringLiteral("http://www.example.com/images/srv/my%20shots/") + file + QStringLiteral("gif") },
        { QStringLiteral("https://example.org"), QStringLiteral("https://example.org"), { QStringLiteral("/srv/www") }, false, QStringLiteral("PNG"), QStringLiteral("https://example.org/") + file + QStringLiteral("png") },
    };
    for (const Case &c : cases) {
        const auto account = serverAccount(kFTPSiteId);
        // addDestination is reached through KLServerAccount, hence the cast from the base pointer;
        // the folders are added before the pane loads the account.
        for (const QString &folder : c.destinations)
            std::dynamic_pointer_cast<KLServerAccount>(account)->addDestination(folder);
        account->updateProperty(kAppendPathsToBaseURL, c.appendPaths ? 1 : 0);
        KLFTPPrefUIController pane;
        pane.loadAccount(account, nullptr);
        const int format = pane.imageFormatMenu()->findText(c.format);
        pane.imageFormatMenu()->setCurrentIndex(format);
        Q_EMIT pane.imageFormatMenu()->activated(format);
        pane.webAddressField()->setText(c.typed);
        // Stores the address as typed so far, without waiting for the field to lose focus.
        pane.savePendingChanges();
        EXPECT_EQ(account->getPropertyforkey(kWebAddress).toString(), c.stored);
        EXPECT_EQ(pane.exampleLink(), c.example) << c.typed.toStdString();
        EXPECT_EQ(account->getPropertyforkey(kDefaultImageFormat).toInt(), format == 0 ? 0 : pane.imageFormatMenu()->itemData(format).toInt());
    }
}

// A destination's delete button shows its picture only while the pointer is
// over it, and deletes the row; the header draws one separator, after "Name".
TEST_F(KLFTPPrefUIControllerTest, TheDeleteButtonShowsItsPictureUnderThePointerAndTheHeaderOneSeparator)
{
    const auto account = serverAccount(kFTPSiteId);
    std::dynamic_pointer_cast<KLServerAccount>(account)->addDestination(QStringLiteral("/srv/shots"));
    KLFTPPrefUIController pane;
    pane.view()->resize(460, 560);
    pane.loadAccount(account, nullptr);
    pane.view()->show();
    QTableWidget *table = pane.destinations();
    ASSERT_EQ(table->rowCount(), 1);
    auto *remove = qobject_cast<QToolButton *>(table->cellWidget(0, 2));
    ASSERT_NE(remove, nullptr);
    // Counts pixels with a gray value above 160. This finds the picture because it is light and
    // the empty button stays at or below that value.
    const auto lightPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) > 160;
        return count;
    };
    EXPECT_EQ(lightPixels(remove->grab().toImage()), 0) << "no picture away from the pointer";
    // No pointer moves in the test, so the attribute Qt sets on hover is set by hand.
    remove->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_GT(lightPixels(remove->grab().toImage()), 20) << "the picture under the pointer";

    QHeaderView *header = table->horizontalHeader();
    EXPECT_EQ(header->height(), 19);
    const QImage drawn = header->grab().toImage();
    // Compares a pixel at half height with the one three to its left: a separator is lighter than
    // the header beside it and gives a positive difference.
    const auto separatorAt = [&](int x) { return qGray(drawn.pixel(x, drawn.height() / 2)) - qGray(drawn.pixel(x - 3, drawn.height() / 2)); };
    // The line may fall on the last pixel of a section or the first of the next, so both are
    // measured and the larger difference counts.
    const int afterName = header->sectionViewportPosition(1);
    const int afterPath = header->sectionViewportPosition(2);
    EXPECT_GT(std::max(separatorAt(afterName - 1), separatorAt(afterName)), 20) << "a line after the name";
    EXPECT_LE(std::max(separatorAt(afterPath - 1), separatorAt(afterPath)), 0) << "none after the path";

    remove->click();
    EXPECT_EQ(table->rowCount(), 0);
}

TEST_F(KLFTPPrefUIControllerTest, AnEmptyAccountNameShowsTheSiteDefaultAndATypedOneIsKeptAtOnce)
{
    const auto account = serverAccount(kSFTPSiteId);
    KLFTPPrefUIController pane;
    pane.loadAccount(account, nullptr);
    // The field stays empty and shows the default as placeholder, while accountName() returns that
    // same default.
    EXPECT_TRUE(pane.accountNameField()->text().isEmpty());
    EXPECT_EQ(pane.accountNameField()->placeholderText(), QStringLiteral("My SFTP Server"));
    EXPECT_EQ(account->accountName(), QStringLiteral("My SFTP Server"));
    // setText does not emit editingFinished, so the name must already be stored as it is typed;
    // for the cleared field the test sends the signal itself.
    pane.accountNameField()->setText(QStringLiteral("Work"));
    EXPECT_EQ(account->accountName(), QStringLiteral("Work"));
    pane.accountNameField()->clear();
    Q_EMIT pane.accountNameField()->editingFinished();
    EXPECT_EQ(account->accountName(), QStringLiteral("My SFTP Server"));
}

namespace {

// The Sharing pane with two FTP accounts, the first validated, whose
// questions are answered by `answer`.
class ServerPaneInSharing : public KLFTPPrefUIControllerTest
{
protected:
    void SetUp() override
    {
        KLFTPPrefUIControllerTest::SetUp();
        // The saved accounts are removed before readPublishAccounts, so the manager starts with
        // none and the two added below are rows 0 and 1.
        for (const QString &key : { KPublishingSiteInfo, kLastAccountKeyCount })
            KLUserDefaults::removeObjectForKey(key);
        KLUserDefaults::setBool(true, kShouldNotListAccounts);
        KLAccountsManager::sharedAccountsManager().readPublishAccounts();
        share = std::make_unique<KLPreferenceShareController>(
            [this](const KLAlertRequest &request) {
                // Reads answer when the question is asked, so a test can change it between
                // questions.
                questions.append(request);
                return answer;
            },
            nullptr);
        share->addNewAccount(1);
        share->addNewAccount(1);
        // The pane belongs to share, and the cast relies on the FTP site having this type of pane.
        pane = static_cast<KLFTPPrefUIController *>(share->paneForSite(kFTPSiteId));
    }
    void TearDown() override
    {
        // Goes first: the controller's callback uses members of this fixture, and pane is not to
        // be used afterwards.
        share.reset();
        KLUserDefaults::removeObjectForKey(kShouldNotListAccounts);
        KLFTPPrefUIControllerTest::TearDown();
    }
    std::shared_ptr<KLAccount> account(int row) const { return KLAccountsManager::sharedAccountsManager().accountInformation().at(size_t(row)); }
    // Selects as a click would, and the controller may refuse and move back, so selected() is read
    // afterwards.
    void select(int row) const { share->accountsTableView()->setCurrentIndex(share->accountsTableView()->model()->index(row, 0)); }
    int selected() const { return share->accountsTableView()->currentIndex().row(); }

    std::unique_ptr<KLPreferenceShareController> share;
    KLFTPPrefUIController *pane = nullptr;
    QList<KLAlertRequest> questions;
    // A question is answered as Cancel by false and as Continue by true.
    bool answer = false;
};

} // namespace

// Each new FTP account gets a default name of its own, so the list and the
// publish menu tell them apart.
TEST_F(ServerPaneInSharing, EachNewAccountOfASiteGetsADistinctDefaultName)
{
    select(0);
    select(1);
    share->addNewAccount(1);
    select(2);
    QStringList names;
    for (int row = 0; row < 3; ++row)
        names << account(row)->accountName();
    // Numbering starts with the second account, as 2, and the pane shows the full numbered name of
    // the one selected.
    EXPECT_EQ(names, (QStringList { QStringLiteral("My FTP Server"), QStringLiteral("My FTP Server 2"), QStringLiteral("My FTP Server 3") }));
    EXPECT_EQ(pane->accountNameField()->placeholderText(), QStringLiteral("My FTP Server 3"));
}

// A validated account that copies links but has no web address asks before
// the list moves on: Cancel keeps everything, Continue stops copying links.
TEST_F(ServerPaneInSharing, LeavingAnAccountThatCopiesLinksWithoutAWebAddressAsksFirst)
{
    for (const bool goOn : { false, true }) {
        answer = goOn;
        questions.clear();
        select(0);
        account(0)->setIsValidated(true);
        account(0)->updateProperty(kCopyURLToClipBoard, 1);
        account(0)->updateProperty(kWebAddress, QString());
        // The properties were changed behind the pane's back, so it has to load them again before
        // its copy link box is right.
        share->updateSharingUI();
        ASSERT_EQ(share->containerView(), pane->view());
        ASSERT_TRUE(pane->copyLinkBox()->isChecked());
        select(1);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].defaultButton, QStringLiteral("Continue"));
        // On Cancel the selection returns to row 0 and copying stays on; on Continue it moves to
        // row 1 and the property becomes 0.
        EXPECT_EQ(selected(), goOn ? 1 : 0);
        EXPECT_EQ(account(0)->getPropertyforkey(kCopyURLToClipBoard).toInt(), goOn ? 0 : 1);
        EXPECT_EQ(pane->getActiveAccount(), account(goOn ? 1 : 0));
        EXPECT_TRUE(account(0)->getPropertyforkey(kWebAddress).toString().isEmpty());
    }
    // With a web address the list moves without asking.
    questions.clear();
    // This move away from row 1 must not ask either: its account has not been signed in.
    select(0);
    account(0)->updateProperty(kWebAddress, QStringLiteral("http://example.org"));
    // Continue turned copying off in the last round; with it on again, the web address is the
    // difference that matters.
    account(0)->updateProperty(kCopyURLToClipBoard, 1);
    share->updateSharingUI();
    select(1);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(selected(), 1);
}

TEST_F(ServerPaneInSharing, AWrongPasswordIsShownWithTheSitesTextsAndLeavesTheAccountUntested)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    select(0);
    pane->serverField()->setText(QStringLiteral("127.0.0.1"));
    pane->portField()->setText(QString::number(server.port()));
    pane->userField()->setText(FtpTestServer::kUser);
    pane->passwordField()->setText(QStringLiteral("not the password"));
    pane->authenticateButton()->click();
    // Off during the attempt, so a second one cannot be started; it is on again once the error is
    // shown.
    EXPECT_FALSE(pane->authenticateButton()->isEnabled());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !questions.isEmpty(); }));
    EXPECT_FALSE(questions[0].messageText.isEmpty());
    EXPECT_FALSE(questions[0].informativeText.contains(QStringLiteral("not the password")));
    EXPECT_FALSE(account(0)->isValidated());
    EXPECT_TRUE(pane->authenticateButton()->isEnabled());
    EXPECT_FALSE(pane->browseButton()->isEnabled());
}

TEST_F(ServerPaneInSharing, ClosingTheWindowKeepsWhatTheFieldsHold)
{
    select(1);
    pane->serverField()->setText(QStringLiteral("files.example.org"));
    pane->webAddressField()->setText(QStringLiteral("files.example.org/shots"));
    share->saveChanges();
    EXPECT_EQ(account(1)->getPropertyforkey(KProtocolURL).toString(), QStringLiteral("files.example.org"));
    EXPECT_EQ(account(1)->getPropertyforkey(kWebAddress).toString(), QStringLiteral("http://files.example.org/shots"));
}
